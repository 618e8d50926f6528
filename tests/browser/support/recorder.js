// A stand-in for the form-mailer on 127.0.0.1: it serves the generated pages
// from one folder and records every POSTed form, answering with a thank-you
// page the way the real script would.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, normalize } from 'node:path';

import { decode } from './charset.js';

export const THANK_YOU = 'Vielen Dank für Ihre Bestellung';

function bytesOfEscapes(text) {
    const bytes = [];
    for (let i = 0; i < text.length; ++i) {
        if (text[i] === '%' && /^[0-9a-f]{2}$/i.test(text.slice(i + 1, i + 3))) {
            bytes.push(parseInt(text.slice(i + 1, i + 3), 16));
            i += 2;
        } else {
            bytes.push(...Buffer.from(text[i] === '+' ? ' ' : text[i], 'latin1'));
        }
    }
    return Uint8Array.from(bytes);
}

function parseUrlEncoded(body, charset) {
    return body
        .toString('latin1')
        .split('&')
        .filter((pair) => pair !== '')
        .map((pair) => {
            const equals = pair.indexOf('=');
            const name = equals < 0 ? pair : pair.slice(0, equals);
            const value = equals < 0 ? '' : pair.slice(equals + 1);
            return [decode(bytesOfEscapes(name), charset), decode(bytesOfEscapes(value), charset)];
        });
}

function parseMultipart(body, boundary, charset) {
    const pairs = [];
    const delimiter = Buffer.from(`--${boundary}`);
    let start = body.indexOf(delimiter);
    while (start >= 0) {
        const partStart = start + delimiter.length;
        if (body.subarray(partStart, partStart + 2).toString('latin1') === '--') break;
        const end = body.indexOf(delimiter, partStart);
        if (end < 0) throw new Error('multipart body without its closing boundary');
        // Each part sits between the CR LF after its boundary and the CR LF before the next.
        const part = body.subarray(partStart + 2, end - 2);
        const headerEnd = part.indexOf('\r\n\r\n');
        const headers = part.subarray(0, headerEnd).toString('latin1');
        const name = /content-disposition:[^\r\n]*\bname="([^"]*)"/i.exec(headers)?.[1];
        if (name === undefined) throw new Error(`multipart part without a name: ${headers}`);
        pairs.push([decode(Buffer.from(name, 'latin1'), charset), decode(part.subarray(headerEnd + 4), charset)]);
        start = end;
    }
    return pairs;
}

// One recorded submission. The body is kept as bytes: the page sends it in
// its own encoding, which the reader names, as the form-mailer does with the
// page's settings_encoding.
class Submission {
    constructor(path, contentType, body) {
        this.path = path;
        this.contentType = contentType;
        this.body = body;
    }

    fields(charset = 'utf-8') {
        const boundary = /multipart\/form-data;.*boundary=("?)([^";]+)\1/i.exec(this.contentType)?.[2];
        if (boundary) return new PostedFields(parseMultipart(this.body, boundary, charset));
        if (/^application\/x-www-form-urlencoded/i.test(this.contentType))
            return new PostedFields(parseUrlEncoded(this.body, charset));
        throw new Error(`unexpected form encoding ${this.contentType}`);
    }
}

class PostedFields {
    constructor(pairs) {
        this.pairs = pairs;
    }

    get(name) {
        const values = this.getAll(name);
        if (values.length !== 1) throw new Error(`${name} was posted ${values.length} times`);
        return values[0];
    }

    getAll(name) {
        return this.pairs.filter(([key]) => key === name).map(([, value]) => value);
    }
}

export async function startRecorder(root) {
    const submissions = [];
    const waiting = [];

    const server = createServer((request, response) => {
        const chunks = [];
        request.on('data', (chunk) => chunks.push(chunk));
        request.on('end', async () => {
            const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
            if (request.method === 'POST') {
                const submission = new Submission(path, request.headers['content-type'] ?? '', Buffer.concat(chunks));
                submissions.push(submission);
                waiting.splice(0).forEach((resolve) => resolve(submission));
                response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
                response.end(`<!DOCTYPE html><html><body><h1>${THANK_YOU}</h1></body></html>`);
                return;
            }
            const file = normalize(join(root, path));
            try {
                if (!file.startsWith(root)) throw new Error('outside the page folder');
                const content = await readFile(file);
                // No charset in the header: the page's own declaration decides.
                const type = file.endsWith('.htm') ? 'text/html' : 'application/octet-stream';
                response.writeHead(200, { 'Content-Type': type });
                response.end(content);
            } catch {
                response.writeHead(404);
                response.end();
            }
        });
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;

    return {
        origin,
        formMailerUrl: `${origin}/cgi-bin/formmail.php`,
        submissions,
        nextSubmission() {
            return new Promise((resolve) => waiting.push(resolve));
        },
        close() {
            server.closeAllConnections();
            return new Promise((resolve) => server.close(resolve));
        },
    };
}
