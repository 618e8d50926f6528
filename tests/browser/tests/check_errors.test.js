// What the check before publishing reports as an error does to the page when
// it is exported anyway: each case driven as a customer would drive it.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { enter, pageSuite } from '../support/harness.js';

const suite = pageSuite();
const here = dirname(fileURLToPath(import.meta.url));
const SUBMIT = '<input type="submit" name="submit" value="<!-- SENDBUTTON -->" <!-- CLASS -->>';

// shop.ovx with its name field renamed, and made mandatory.
let folder;
before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'ordivo-check-errors-'));
});
after(async () => {
    if (folder) await rm(folder, { recursive: true, force: true });
});
async function shopWithNameField(name) {
    const shop = await readFile(resolve(here, '../../fixtures/browser/shop.ovx'), 'utf8');
    const renamed = shop.replace(
        '<name>kundenname</name>\n                <beschriftung>Name</beschriftung>\n                <pflicht>0</pflicht>',
        `<name>${name}</name>\n                <beschriftung>Name</beschriftung>\n                <pflicht>-1</pflicht>`,
    );
    assert.notEqual(renamed, shop);
    const file = join(folder, `shop-${name}.ovx`);
    await writeFile(file, renamed);
    return file;
}

// A field whose name a member of the form has: the page's scripts find the
// field where they look for the member, and the checks go wrong.
const shadowing = [
    {
        name: 'elements',
        harm: 'a quantity that is none goes out unchecked',
        order: async (page) => {
            await enter(page, 'elements', 'Erika Mustermann');
            await enter(page, 'b_anz0', '1,5');
        },
        check: (view, posted) => {
            assert.deepEqual(view.dialogs, [], 'no alert stopped the order');
            assert.equal(posted.get('b_anz0'), '1,5');
        },
    },
    {
        name: 'submit',
        harm: 'the filled-in field is said to be empty, and the order goes out all the same',
        order: async (page) => {
            await enter(page, 'b_anz0', '1');
            // The send button has the name too.
            await page.locator('input[type="text"][name="submit"]').fill('Erika Mustermann');
        },
        check: (view, posted) => {
            assert.deepEqual(view.dialogs, ['Bitte füllen Sie das Feld Name aus.']);
            assert.notDeepEqual(view.errors, [], 'the check broke off');
            assert.ok(posted.getAll('submit').includes('Erika Mustermann'));
        },
    },
];

describe('errors of the check, on the page', () => {
    for (const { name, harm, order, check } of shadowing)
        test(`a field named "${name}": ${harm}`, async () => {
            const view = await suite.open(await shopWithNameField(name));
            await order(view.page);
            const received = suite.recorder.nextSubmission();
            await view.page.locator('input[type="submit"]').click();
            const submission = await Promise.race([received, view.page.waitForTimeout(5000)]);
            assert.ok(submission, 'the order was sent');
            check(view, submission.fields());
        });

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
