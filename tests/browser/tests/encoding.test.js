// Umlauts, sharp s, the euro sign and typographic punctuation as the customer
// reads them and as the form-mailer receives them, in both page encodings.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, LAYOUTS, pageSuite } from '../support/harness.js';

const suite = pageSuite();

// Where each layout shows an article's name and price and a field's label.
const places = {
    standard: {
        row: (page) => page.locator('tr:has(> td > div > input[name="b_anz0"])'),
        price: (row) => row.locator(':scope > td').nth(2),
        label: (page, name) => page.locator(`tr:has(> td > input[name="${name}"]) > td`).first(),
    },
    bootstrap: {
        row: (page) => page.locator('.ordivo-article:has(input[name="b_anz0"])'),
        price: (row) => row.locator('.ordivo-price'),
        label: (page, name) => page.locator(`label[for="${name}"]`),
    },
};

for (const layout of LAYOUTS) {
    describe(`${layout} page: special characters`, () => {
        for (const encoding of ['windows-1252', 'utf-8']) {
            test(`in a page written in ${encoding}`, async () => {
                const view = await suite.open('umlaute.ovx', { encoding }, { layout });
                const { page, project } = view;
                const article = project.articles[0];
                const field = project.fields[0];
                const currency = project.settings.edtWaehrung;
                const place = places[layout];

                const row = place.row(page);
                assert.equal((await row.locator('strong').innerText()).trim(), article.name);
                const price = article.preis.toFixed(2).replace('.', '[.,]');
                assert.match((await place.price(row).innerText()).trim(), new RegExp(`^${price} ${currency}$`));
                assert.equal((await place.label(page, field.name).innerText()).trim(), field.beschriftung);

                await enter(page, 'b_anz0', '1');
                await enter(page, field.name, 'Hauptstraße 5');
                const submission = await suite.send(view);
                // The form-mailer decodes the form in the encoding the page names.
                const charset = submission.fields('latin1').get('settings_encoding');
                assert.equal(charset, encoding);
                const posted = submission.fields(charset);
                assert.equal(posted.get('b_name0'), article.name);
                assert.equal(posted.get(field.name), 'Hauptstraße 5');
                assert.equal(posted.get('settings_currency'), currency);
                assert.deepEqual(view.errors, []);
            });
        }
    });
}
