// Fields marked to remember their value in a cookie, seen by a customer who
// sends the form and comes back to the page in the same browser.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, langText, LAYOUTS, pageSuite, valueOf } from '../support/harness.js';

const suite = pageSuite();

// cookies.ovx: every field but "bemerkung" is marked; "vorname" is mandatory.
const filled = {
    vorname: 'Jürgen',
    newsletter: true,
    versand: 'Abholung',
    zahlung: 'Vorkasse',
    bemerkung: 'Bitte klingeln',
};
const untouched = { vorname: '', newsletter: false, versand: 'Bitte wählen', zahlung: null, bemerkung: '' };

async function fill(page) {
    await enter(page, 'vorname', filled.vorname);
    await page.locator('[name="newsletter"]').check();
    await page.locator('[name="versand"]').selectOption({ label: filled.versand });
    await page.locator(`[name="zahlung"][value="${filled.zahlung}"]`).check();
    await enter(page, 'bemerkung', filled.bemerkung);
}

async function shown(page) {
    return {
        vorname: await valueOf(page, 'vorname'),
        newsletter: await page.locator('[name="newsletter"]').isChecked(),
        versand: await page.locator('[name="versand"]').evaluate((select) => select.options[select.selectedIndex].text),
        zahlung: await page.evaluate(() => [...document.ZQFORM.zahlung].find((radio) => radio.checked)?.value ?? null),
        bemerkung: await valueOf(page, 'bemerkung'),
    };
}

for (const layout of LAYOUTS) {
    describe(`${layout} page`, () => {
        test('the marked fields are restored after a send when the page is opened again', async () => {
            const view = await suite.open('cookies.ovx', {}, { layout });
            assert.deepEqual(await shown(view.page), untouched);
            await fill(view.page);
            assert.deepEqual(await shown(view.page), filled);
            await suite.send(view);

            const again = await suite.openAgain(view.url);
            assert.deepEqual(await shown(again.page), { ...filled, bemerkung: '' });
            assert.deepEqual(view.errors, []);
            assert.deepEqual(again.errors, []);
        });

        test('a send blocked by a check stores nothing', async () => {
            const view = await suite.open('cookies.ovx', {}, { layout });
            await fill(view.page);
            await enter(view.page, 'vorname', '');
            await view.page.click('input[name="submit"]');
            const label = view.project.fields.find((field) => field.name === 'vorname').beschriftung;
            assert.deepEqual(view.dialogs, [`${langText('txtCalender3')} ${label} ${langText('txtCalender4')}`]);

            assert.deepEqual(await view.context.cookies(), []);
            const again = await suite.openAgain(view.url);
            assert.deepEqual(await shown(again.page), untouched);
            assert.deepEqual(again.errors, []);
        });
    });
}
