// The price table the page, the form-mailer and the desktop share: each case
// as a project of its own, exported and filled in; the page must show the
// table's line totals, total and VAT, and refuse the quantities it refuses.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { enter, langText, LAYOUTS, pageSuite, valueOf } from '../support/harness.js';

const table = JSON.parse(await readFile(new URL('../../fixtures/prices/prices.json', import.meta.url), 'utf8'));
const KINDS = { quantity: 0, fixed: 1, checkbox: 2 };
const suite = pageSuite();

// Cents as the page shows them.
function shown(cents) {
    const digits = String(Math.abs(cents)).padStart(3, '0');
    return `${cents < 0 ? '-' : ''}${digits.slice(0, -2)},${digits.slice(-2)}`;
}

// Each option is a price selection whose second entry costs the row's surcharge.
function articleXml(article, n) {
    const options = (article.options ?? []).map(
        (surcharge, j) => `<option><beschriftung>Auswahl ${j}</beschriftung><typ>Price</typ><elements>
            <element><name>ohne</name><preis>0</preis></element>
            <element><name>mit</name><preis>${surcharge}</preis></element></elements></option>`,
    );
    return `<article><name>Artikel ${n}</name><artikelNummer>P-${n}</artikelNummer><beschreibung></beschreibung>
        <mwst>${article.vat}</mwst><preis>${article.price}</preis><artikelTyp>${KINDS[article.kind]}</artikelTyp>
        <optionenNebeneinander>0</optionenNebeneinander><Options>${options.join('')}</Options></article>`;
}

let folder;
let shop;
before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'ordivo-prices-'));
    shop = await readFile(join(process.env.ORDIVO_BROWSER_FIXTURES, 'shop.ovx'), 'utf8');
});
after(() => rm(folder, { recursive: true, force: true }));

// The shop's settings with the row's articles in place of its own.
async function projectOf(row, number) {
    const articles = row.articles.map(articleXml).join('\n');
    const file = join(folder, `preise${number}.ovx`);
    await writeFile(file, shop.replace(/<ArticleList>[\s\S]*<\/ArticleList>/, () => `<ArticleList>${articles}</ArticleList>`));
    return file;
}

async function fillIn(page, row) {
    for (const [n, article] of row.articles.entries()) {
        for (const j of (article.options ?? []).keys())
            await page.locator(`[name="b_opt${n}_${j}"]`).selectOption({ index: 1 });
        if (article.kind === 'quantity') await enter(page, `b_anz${n}`, article.quantity);
        if (article.ticked) await page.locator(`[name="b_anz${n}"]`).check();
    }
}

for (const layout of LAYOUTS) {
    describe(`${layout} page: the shared price table`, () => {
        for (const [number, row] of table.rows.entries()) {
            test(row.case, async () => {
                // The shop's pages pass the accessibility check; these differ only in their articles.
                const project = await projectOf(row, number);
                const view = await suite.open(project, { tax: row.tax }, { layout, markupChecked: false });
                await fillIn(view.page, row);
                const lines = await Promise.all(row.articles.map((_, n) => valueOf(view.page, `b_ges${n}`)));
                if (row.refused) {
                    // The box keeps what was typed, is marked and counts nothing; the form is not sent.
                    const box = view.page.locator('[name="b_anz0"]');
                    assert.equal(await box.getAttribute('aria-invalid'), 'true');
                    assert.deepEqual(lines, ['0,00']);
                    const earlier = suite.recorder.submissions.length;
                    await view.page.click('input[name="submit"]');
                    assert.deepEqual(view.dialogs, [langText('txtCheckQuantity')]);
                    assert.equal(suite.recorder.submissions.length, earlier);
                } else {
                    assert.deepEqual(
                        { lines, total: await valueOf(view.page, 'b_gesamt'), vat: await valueOf(view.page, 'b_mwst') },
                        { lines: row.lines.map(shown), total: shown(row.total), vat: shown(row.vat) },
                    );
                }
                assert.deepEqual(view.errors, []);
            });
        }
    });
}
