// The Bootstrap page as a whole: its framework files checked by their
// hashes, its buttons and its width (phones: phone.test.js).

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';

import { installedVersion, localFile, routeCdn, sha384 } from '../support/cdn.js';
import { enter, pageSuite, programFile, valueOf } from '../support/harness.js';
import { placeOrder } from '../support/order.js';

const suite = pageSuite();
const bootstrap = { layout: 'bootstrap' };

async function frameworkFiles() {
    const template = await readFile(programFile('template_bootstrap.htm'), 'utf8');
    const tags = [...template.matchAll(/<(?:script|link)\b[^>]*>/g)].map(([tag]) => tag);
    return tags
        .filter((tag) => /https:/.test(tag))
        .map((tag) => ({
            url: /(?:src|href)="([^"]+)"/.exec(tag)?.[1],
            integrity: /integrity="([^"]+)"/.exec(tag)?.[1],
            crossorigin: /crossorigin="([^"]+)"/.exec(tag)?.[1],
        }));
}

describe('the framework files', () => {
    test('are the npm packages of the same version, checked by their hashes', async () => {
        const files = await frameworkFiles();
        assert.deepEqual(
            files.map(({ url }) => /\/npm\/([^@]+)@/.exec(url)[1]).sort(),
            ['bootstrap', 'jquery', 'jquery-ui', 'jquery-ui'],
        );
        for (const { url, integrity, crossorigin } of files) {
            assert.equal(integrity, await sha384(localFile(url)), url);
            assert.equal(crossorigin, 'anonymous', url);
        }
    });

    test('are loaded and applied', async () => {
        const view = await suite.open('bootstrap.ovx', {}, bootstrap);
        const loaded = await view.page.evaluate(() => ({
            jquery: window.jQuery?.fn.jquery,
            ui: window.jQuery?.ui?.version,
            sheets: [...document.querySelectorAll('link[rel="stylesheet"]')].map((link) => link.sheet !== null),
            // Bootstrap's colour of the primary button.
            send: getComputedStyle(document.querySelector('input[name="submit"]')).backgroundColor,
        }));
        assert.deepEqual(loaded, {
            jquery: installedVersion('jquery'),
            ui: installedVersion('jquery-ui'),
            sheets: [true, true],
            send: 'rgb(51, 122, 183)',
        });
        assert.deepEqual(view.errors, []);
    });

    test('a file that differs from the release is refused', async () => {
        const { url } = await suite.exportPage('bootstrap.ovx', {}, bootstrap);
        const context = await suite.browser.newContext();
        try {
            await routeCdn(context);
            const page = await context.newPage();
            await page.route(/jquery\.min\.js$/, async (route) => {
                const original = await readFile(localFile(route.request().url()));
                await route.fulfill({
                    headers: { 'Content-Type': 'text/javascript', 'Access-Control-Allow-Origin': '*' },
                    body: Buffer.concat([original, Buffer.from('\nwindow.changed = true;\n')]),
                });
            });
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            await page.goto(url);
            assert.deepEqual(await page.evaluate(() => [typeof window.jQuery, typeof window.changed]), [
                'undefined',
                'undefined',
            ]);
            // The date pickers cannot start without it.
            assert.ok(errors.some((message) => /jQuery/.test(message)), errors.join('\n'));
        } finally {
            await context.close();
        }
    });
});

describe('the buttons', () => {
    test('reset clears the order and its totals', async () => {
        const view = await suite.open('bootstrap.ovx', {}, bootstrap);
        const { page, project } = view;
        const reset = page.locator('button[type="reset"]');
        assert.equal(await reset.innerText(), project.settings.edtCancelButton);
        assert.match(await reset.getAttribute('class'), /\bbtn-danger\b/);

        // The total of the untouched page, which the reset must bring back.
        const total = await valueOf(page, 'b_gesamt');
        await placeOrder(page, { quantities: { 0: 2 }, ticked: [1] });
        assert.notEqual(await valueOf(page, 'b_gesamt'), total);
        await enter(page, 'kundenname', 'Erika');
        await reset.click();
        assert.equal(await valueOf(page, 'kundenname'), '');
        assert.equal(await valueOf(page, 'b_anz0'), '0');
        // The form recomputes its totals just after the reset has run.
        await page.waitForFunction(
            (expected) => document.querySelector('[name="b_gesamt"]').value === expected,
            total,
            { timeout: 2000 },
        ).catch(() => {});
        assert.equal(await valueOf(page, 'b_gesamt'), total);
        assert.deepEqual(view.errors, []);
    });

    test('print opens the print dialog', async () => {
        const view = await suite.open('bootstrap.ovx', {}, bootstrap);
        await view.page.evaluate(() => {
            window.print = () => {
                window.printed = (window.printed ?? 0) + 1;
            };
        });
        const print = view.page.getByRole('button', { name: view.project.settings.edtPrint, exact: true });
        await print.click();
        assert.equal(await view.page.evaluate(() => window.printed), 1);
        assert.deepEqual(view.errors, []);
    });

    test('follow their settings', async () => {
        const view = await suite.open('bootstrap.ovx', { chkResetButton: '0', chkPrintButton: '0' }, bootstrap);
        const captions = await view.page
            .locator('.ordivo-buttons')
            .getByRole('button')
            .evaluateAll((buttons) => buttons.map((button) => button.value || button.innerText));
        assert.deepEqual(captions, [view.project.settings.edtSendenButton]);
        assert.deepEqual(view.errors, []);
    });
});

test('a multi-line field keeps to its limit', async () => {
    const view = await suite.open('bootstrap.ovx', {}, bootstrap);
    const field = view.project.fields.find((candidate) => candidate.name === 'nachricht');
    const limit = Number(field.maxLaenge);
    const text = 'Fensterplatz, bitte! Danke.';
    assert.ok(text.length > limit);
    await view.page.locator('[name="nachricht"]').pressSequentially(text);
    assert.equal(await valueOf(view.page, 'nachricht'), text.slice(0, limit));
    assert.deepEqual(view.errors, []);
});

describe('the page width', () => {
    const widths = [
        { setting: '600', expected: 600 },
        { setting: '50 %', expected: 640 },
    ];
    for (const { setting, expected } of widths) {
        test(`"${setting}" on a desktop screen`, async () => {
            const view = await suite.open('bootstrap.ovx', { edtTabWidth: setting }, bootstrap);
            assert.equal(await view.page.locator('.ordivo-page').evaluate((page) => page.offsetWidth), expected);
        });
    }
});
