// Accessibility (axe-core, every rule) and validity (the Nu Html Checker) of
// the pages of the starter project and of a rich fixture, in both layouts and
// both encodings. Neither may find anything, except that the checker says of
// a windows-1252 page that it is not UTF-8: the owner chose that encoding.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { promisify } from 'node:util';

import { AxeBuilder } from '@axe-core/playwright';

import { LAYOUTS, pageSuite, programFile } from '../support/harness.js';

const suite = pageSuite();
const checker = createRequire(import.meta.url).resolve('vnu-jar/build/dist/vnu.jar');

const projects = [
    { title: 'starter project', file: () => programFile('default.ovx') },
    { title: 'bootstrap.ovx', file: () => 'bootstrap.ovx' },
];
const ENCODINGS = ['utf-8', 'windows-1252'];

// What the checker says of any page written in windows-1252: that it is not
// UTF-8, in its declaration and in the form's accept-charset.
const encodingNotices = [
    /^Legacy encoding “windows-1252” used\. Documents must use UTF-8\.$/,
    /^The only allowed value for the “charset” attribute for the “meta” element is “utf-8”\.$/,
    /^The only allowed value for the “accept-charset” attribute for the “form” element is “utf-8”\.$/,
];

// Every page the tests below exported, by its address, with its encoding:
// checked all at once, since the checker's Java starts slowly. The checker
// fetches them as a browser does, so that a windows-1252 page is read so.
const saved = new Map();

for (const layout of LAYOUTS) {
    for (const { title, file } of projects) {
        for (const encoding of ENCODINGS) {
            test(`${layout} page of the ${title} in ${encoding}: no axe-core finding`, async () => {
                const view = await suite.open(file(), { encoding }, { layout });
                const results = await new AxeBuilder({ page: view.page }).analyze();
                const findings = results.violations.flatMap((violation) =>
                    violation.nodes.map((node) => `${violation.id}: ${node.html}`),
                );
                assert.deepEqual(findings, []);
                assert.deepEqual(view.errors, []);
                saved.set(view.url, { encoding, title: `${layout} page of the ${title} in ${encoding}` });
            });
        }
    }
}

test('the Nu Html Checker finds no error on any page but the encoding notice', async (t) => {
    assert.equal(saved.size, LAYOUTS.length * projects.length * ENCODINGS.length, 'every page was saved');
    let report;
    try {
        ({ stderr: report } = await promisify(execFile)(
            'java',
            // The pages come from the test's own server on 127.0.0.1.
            [
                '-Dnu.validator.servlet.allow-forbidden-hosts=true',
                '-jar',
                checker,
                '--errors-only',
                '--format',
                'json',
                ...saved.keys(),
            ],
            { maxBuffer: 16 * 1024 * 1024 },
        ));
    } catch (error) {
        // The checker ends with status 1 when it reports an error.
        if (error.code !== 1) throw error;
        report = error.stderr;
    }
    const messages = JSON.parse(report).messages;
    const errors = [];
    const notices = new Set();
    for (const message of messages) {
        const page = saved.get(message.url);
        assert.ok(page, `a message about a page that was not checked: ${message.url}`);
        if (page.encoding === 'windows-1252' && encodingNotices.some((notice) => notice.test(message.message))) notices.add(page.title);
        else errors.push(`${page.title}: ${message.message} ${message.extract ?? ''}`);
    }
    t.diagnostic(`Nu Html Checker: ${errors.length} errors, ${notices.size} windows-1252 pages with the encoding notice`);
    assert.deepEqual(errors, []);
});
