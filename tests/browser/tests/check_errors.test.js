// What the check before publishing reports as an error does to the page when
// it is exported anyway: each case driven as a customer would drive it.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { enter, pageSuite } from '../support/harness.js';

const suite = pageSuite();
const here = dirname(fileURLToPath(import.meta.url));
const SUBMIT = '<input type="submit" name="submit" value="<!-- SENDBUTTON -->" <!-- CLASS -->>';

describe('errors of the check, on the page', () => {
    test('a field named like the check the form calls lets an order out unchecked', async () => {
        const view = await suite.open('shadowed.ovx');
        // The input hides the function from the form's submit handler, which
        // fails; the browser then sends the form without the check.
        assert.equal(await view.page.evaluate(() => document.ZQFORM.chkFormular.tagName), 'INPUT');
        await enter(view.page, 'b_anz0', '1');
        const posted = (await suite.send(view)).fields();
        assert.deepEqual(view.dialogs, [], 'no alert asked for the mandatory name');
        assert.equal(posted.get('kundenname'), '');
    });

    test('a template without a submit button leaves the customer no way to send', async () => {
        const template = await readFile(resolve(here, '../../../data/template.htm'), 'utf8');
        assert.ok(template.includes(SUBMIT));
        // The project file keeps its own template in Base64.
        const own = Buffer.from(template.replace(SUBMIT, ''), 'utf8').toString('base64');
        const view = await suite.open('shop.ovx', { HtmlTemplate: own });
        const { page } = view;
        assert.equal(await page.locator('form[name="ZQFORM"] :is(input[type="submit"], input[type="image"], button)').count(), 0);
        const before = suite.recorder.submissions.length;
        // Enter in a text field sends a form only through its submit button.
        await enter(page, 'b_anz0', '1');
        await page.locator('[name="kundenname"]').fill('Erika Mustermann');
        await page.locator('[name="kundenname"]').press('Enter');
        await page.waitForTimeout(500);
        assert.equal(suite.recorder.submissions.length, before);
        assert.equal(page.url(), view.url);
    });
});
