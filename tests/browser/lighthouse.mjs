// Lighthouse's accessibility score of the starter page in both layouts, with
// every audit that does not pass. A measurement, not a test: it is slow.
//
//   ORDIVO_EXPORT=build/bin/ordivo-export node tests/browser/lighthouse.mjs
//
// CHROME_PATH names the browser (default /usr/bin/chromium). The pages are
// served from 127.0.0.1; the Bootstrap page's CDN files come from the npm
// packages installed here, as in the browser tests.

import { execFile } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { promisify } from 'node:util';

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { localFile } from './support/cdn.js';

const LAYOUTS = ['standard', 'bootstrap'];
const exporter = resolve(process.env.ORDIVO_EXPORT ?? 'build/bin/ordivo-export');
const project = process.argv[2] ?? join(dirname(exporter), 'default.ovx');
const CDN = 'https://cdn.jsdelivr.net/npm/';

const folder = await mkdtemp(join(tmpdir(), 'ordivo-lighthouse-'));
const pages = new Map();
for (const layout of LAYOUTS) {
    const file = join(folder, `${layout}.htm`);
    await promisify(execFile)(exporter, ['--layout', layout, '-o', file, project], {
        env: { ...process.env, XDG_CONFIG_HOME: join(folder, 'config') },
    });
    // The same bytes from this server: the integrity hashes still hold.
    pages.set(`/${layout}.htm`, (await readFile(file, 'latin1')).replaceAll(CDN, '/npm/'));
}

const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    try {
        if (pages.has(path)) {
            response.writeHead(200, { 'Content-Type': 'text/html' });
            response.end(Buffer.from(pages.get(path), 'latin1'));
        } else if (path.startsWith('/npm/')) {
            const file = localFile(CDN + path.slice('/npm/'.length));
            const type = file.endsWith('.css') ? 'text/css' : file.endsWith('.js') ? 'text/javascript' : 'application/octet-stream';
            response.writeHead(200, { 'Content-Type': type });
            response.end(await readFile(file));
        } else {
            throw new Error('not found');
        }
    } catch {
        response.writeHead(404);
        response.end();
    }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROME_PATH ?? '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox'],
});
let failed = false;
try {
    for (const layout of LAYOUTS) {
        const result = await lighthouse(`${origin}/${layout}.htm`, {
            port: chrome.port,
            onlyCategories: ['accessibility'],
            output: 'json',
            logLevel: 'error',
        });
        const { lhr } = result;
        if (lhr.runtimeError) {
            failed = true;
            console.log(`${layout}: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
            continue;
        }
        const category = lhr.categories.accessibility;
        console.log(`${layout}: accessibility ${Math.round(category.score * 100)}`);
        for (const { id } of category.auditRefs) {
            const audit = lhr.audits[id];
            if (audit.score !== null && audit.score < 1) {
                const items = audit.details?.items ?? [];
                console.log(`  ${id}: ${audit.title}`);
                for (const item of items) console.log(`    ${item.node?.snippet ?? JSON.stringify(item)}${item.node?.explanation ? `\n      ${item.node.explanation.replaceAll("\n", "\n      ")}` : ""}`);
            }
        }
    }
} finally {
    await chrome.kill();
    server.close();
    await rm(folder, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
