// Accessibility (axe-core, every rule) and validity (the Nu Html Checker) of
// the pages of the starter project and of a rich fixture, in both layouts and
// both encodings: no finding at all. The only notice a windows-1252 page may
// get is the checker's advice to use UTF-8.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';

import { AxeBuilder } from '@axe-core/playwright';

import { LAYOUTS, pageSuite, programFile } from '../support/harness.js';

const suite = pageSuite();
const checker = createRequire(import.meta.url).resolve('vnu-jar/build/dist/vnu.jar');

async function axeFindings(page) {
    const results = await new AxeBuilder({ page }).analyze();
    return results.violations.flatMap((violation) => violation.nodes.map((node) => `${violation.id}: ${node.html}`));
}

// What the checker says about the code page itself, not about the markup.
const encodingNotice = /windows-1252|legacy encoding|Legacy encoding|UTF-8/;

async function checkerFindings(file, encoding) {
    let report;
    try {
        const { stderr } = await promisify(execFile)('java', ['-jar', checker, '--errors-only', '--format', 'json', file], {
            maxBuffer: 16 * 1024 * 1024,
        });
        report = stderr;
    } catch (error) {
        // The checker ends with status 1 when it reports an error.
        if (error.code !== 1) throw error;
        report = error.stderr;
    }
    return JSON.parse(report)
        .messages.filter((message) => !(encoding === 'windows-1252' && encodingNotice.test(message.message)))
        .map((message) => `${message.message}: ${message.extract}`);
}

const projects = [
    { title: 'starter project', file: () => programFile('default.ovx') },
    { title: 'bootstrap.ovx', file: () => 'bootstrap.ovx' },
];

for (const layout of LAYOUTS) {
    for (const { title, file } of projects) {
        for (const encoding of ['utf-8', 'windows-1252']) {
            test(`${layout} page of the ${title} in ${encoding}: no finding`, async () => {
                const view = await suite.open(file(), { encoding }, { layout });
                const axe = await axeFindings(view.page);

                const folder = await mkdtemp(join(tmpdir(), 'ordivo-quality-'));
                let nu;
                try {
                    const page = join(folder, 'page.htm');
                    await writeFile(page, Buffer.from(await (await fetch(view.url)).arrayBuffer()));
                    nu = await checkerFindings(page, encoding);
                } finally {
                    await rm(folder, { recursive: true, force: true });
                }

                assert.deepEqual(axe, []);
                assert.deepEqual(nu, []);
                assert.deepEqual(view.errors, []);
            });
        }
    }
}
