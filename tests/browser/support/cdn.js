// The Bootstrap page loads its framework files from a public CDN. The tests
// have no internet: the browser gets the same files from the npm packages
// installed here, and every other address outside this machine is refused.
// The page's integrity hashes are checked by the browser against these bytes.

import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { dirname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const modules = join(dirname(fileURLToPath(import.meta.url)), '..', 'node_modules');

const CDN = /^https:\/\/cdn\.jsdelivr\.net\/npm\/((?:@[^/@]+\/)?[^/@]+)@([^/]+)\/(.+)$/;

const types = { '.css': 'text/css', '.js': 'text/javascript', '.png': 'image/png', '.map': 'application/json' };

export function installedVersion(name) {
    return JSON.parse(readFileSync(join(modules, name, 'package.json'), 'utf8')).version;
}

// The local file behind a CDN address; an error when the address names a
// package or version that is not installed, or leaves the package.
export function localFile(url) {
    const match = CDN.exec(url);
    if (!match) throw new Error(`not a CDN address of an npm file: ${url}`);
    const [, name, version, path] = match;
    const installed = installedVersion(name);
    if (installed !== version) throw new Error(`${url} names ${name} ${version}, installed is ${installed}`);
    const root = join(modules, name);
    const file = normalize(join(root, decodeURIComponent(path)));
    if (!file.startsWith(root + '/')) throw new Error(`${url} leaves the package`);
    return file;
}

export async function sha384(file) {
    return `sha384-${createHash('sha384').update(await readFile(file)).digest('base64')}`;
}

function isLocal(url) {
    const { protocol, hostname } = new URL(url);
    return protocol === 'data:' || protocol === 'about:' || hostname === '127.0.0.1' || hostname === 'localhost';
}

// Serves the CDN's npm files from node_modules in the browser context and
// refuses every other request that would leave the machine.
export async function routeCdn(context) {
    await context.route(
        (url) => !isLocal(url.href),
        async (route) => {
            const url = route.request().url();
            let file;
            try {
                file = localFile(url);
            } catch {
                await route.abort('blockedbyclient');
                return;
            }
            const extension = file.slice(file.lastIndexOf('.'));
            await route.fulfill({
                status: 200,
                // The page asks with crossorigin="anonymous", as a CDN answers.
                headers: {
                    'Content-Type': types[extension] ?? 'application/octet-stream',
                    'Access-Control-Allow-Origin': '*',
                },
                body: await readFile(file),
            });
        },
    );
}
