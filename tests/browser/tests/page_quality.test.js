// Accessibility (axe-core) and validity (the Nu Html Checker) of the pages of
// the starter project and of a rich fixture, in both layouts. What this
// program writes of its own accord (the templates, the assets, the Bootstrap
// order rows and buttons) must have no finding at all. What remains comes
// from fragments whose exact text the page format fixes (field rows, the
// standard order rows, the design style block); it is counted and reported.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';

import { AxeBuilder } from '@axe-core/playwright';

import { decode } from '../support/charset.js';
import { LAYOUTS, pageSuite, programFile } from '../support/harness.js';

const suite = pageSuite();
const checker = createRequire(import.meta.url).resolve('vnu-jar/build/dist/vnu.jar');

// Where the fixed fragments stand in each layout. A date picker that the
// calendar script puts into a field row is ours all the same.
const fixedRegions = {
    standard: [
        'table.ordivo-fields > tbody > tr:not(:has(#captcha_code))',
        'table.ordivo-order > tbody > tr:not(:first-child, .ordivo-sum, .ordivo-vat)',
    ],
    bootstrap: ['.ordivo-fields > .row:not(.ordivo-captcha)'],
};

async function axeFindings(page, layout) {
    const results = await new AxeBuilder({ page }).analyze();
    const findings = [];
    for (const violation of results.violations) {
        for (const node of violation.nodes) {
            const fixed = await page.locator(node.target[0]).first().evaluate(
                (element, regions) =>
                    !element.closest('.dyncal-wrap') && regions.some((region) => element.closest(region)),
                fixedRegions[layout],
            );
            findings.push({ rule: violation.id, html: node.html, fixed });
        }
    }
    return findings;
}

// The text ranges of the page source that hold fixed fragments.
function fixedRanges(source, layout) {
    const between = (startText, endTexts) => {
        const start = source.indexOf(startText);
        if (start < 0) return [];
        const ends = endTexts.map((text) => source.indexOf(text, start)).filter((index) => index >= 0);
        return [[start, Math.min(...ends)]];
    };
    // The design's style block hides its rules in a comment; ours does not.
    const designStart = source.search(/<style type="text\/css">\r?\n<!--/);
    const designStyle = designStart < 0 ? [] : [[designStart, source.indexOf('</style>', designStart)]];
    if (layout === 'bootstrap')
        return [
            ...designStyle,
            ...between('<div class="ordivo-fields">', ['<div class="row ordivo-captcha">', '<div class="ordivo-buttons">']),
        ];
    // The article and text rows: after the heading row, before the sum.
    const headings = source.indexOf('</tr>', source.indexOf('<table class="ordivo-order"'));
    return [
        ...designStyle,
        ...between('<table class="ordivo-fields"', ['<label for="captcha_code">', '</table>']),
        [headings, source.indexOf('<tr class="ordivo-sum">')],
    ];
}

function offsetOf(source, line, column) {
    let offset = 0;
    for (let current = 1; current < line; ++current) {
        const end = source.slice(offset).search(/\r\n|\n|\r/);
        offset += end + (source.startsWith('\r\n', offset + end) ? 2 : 1);
    }
    return offset + column - 1;
}

async function checkerFindings(file, source, layout) {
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
    const ranges = fixedRanges(source, layout);
    return JSON.parse(report).messages.map((message) => {
        const at = offsetOf(source, message.lastLine, message.lastColumn);
        return {
            message: message.message,
            html: message.extract,
            fixed: ranges.some(([start, end]) => at >= start && at < end),
        };
    });
}

const projects = [
    { title: 'starter project', file: () => programFile('default.ovx') },
    { title: 'bootstrap.ovx', file: () => 'bootstrap.ovx' },
];

for (const layout of LAYOUTS) {
    for (const { title, file } of projects) {
        test(`${layout} page of the ${title}: no finding in our own markup`, async (t) => {
            const view = await suite.open(file(), {}, { layout });
            const axe = await axeFindings(view.page, layout);

            const folder = await mkdtemp(join(tmpdir(), 'ordivo-quality-'));
            let nu;
            try {
                const bytes = Buffer.from(await (await fetch(view.url)).arrayBuffer());
                const page = join(folder, 'page.htm');
                await writeFile(page, bytes);
                nu = await checkerFindings(page, decode(bytes, view.project.settings.encoding || 'utf-8'), layout);
            } finally {
                await rm(folder, { recursive: true, force: true });
            }

            t.diagnostic(`axe: ${axe.length} nodes, all in fixed fragments: ${[...new Set(axe.map((f) => f.rule))].join(', ')}`);
            t.diagnostic(`Nu Html Checker: ${nu.length} errors, all in fixed fragments`);
            assert.deepEqual(axe.filter((finding) => !finding.fixed), []);
            assert.deepEqual(nu.filter((finding) => !finding.fixed), []);
            assert.deepEqual(view.errors, []);
        });
    }
}
