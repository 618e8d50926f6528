// The quantities a customer types: what the box shows and counts, what the
// page sends and what keeps it from sending.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, langText, LAYOUTS, pageSuite, valueOf } from '../support/harness.js';

const suite = pageSuite();

async function shownFigures(page, project) {
    return {
        lines: await Promise.all(project.articles.map((article) => valueOf(page, `b_ges${article.index}`))),
        total: await valueOf(page, 'b_gesamt'),
        vat: await valueOf(page, 'b_mwst'),
    };
}

// What a customer may type as a quantity: a whole number, its digits maybe
// grouped by "." in threes, maybe followed by words, stands in the box as the
// plain number; anything else stays as typed, marks the box and keeps the
// form from being sent (quantity null).
const quantities = [
    { typed: '1.000', quantity: 1000 },
    { typed: '3 Stück', quantity: 3 },
    { typed: ' 04', quantity: 4 },
    { typed: '', quantity: 0 },
    { typed: '1e3', quantity: null },
    { typed: '1,5', quantity: null },
    { typed: '2.5', quantity: null },
    { typed: '-1', quantity: null },
    { typed: 'drei', quantity: null },
    // Beyond the exact whole numbers of the script.
    { typed: '9'.repeat(400), quantity: null },
];

for (const layout of LAYOUTS) {
    // Every figure, shown and sent, must follow the one whole number that the
    // box shows after the customer leaves it; a box that holds no quantity
    // counts nothing and stops the send until it is corrected.
    for (const encoding of ['utf-8', 'windows-1252']) {
        test(`${layout} page in ${encoding}: quantities as German readers write them`, async () => {
            for (const { typed, quantity } of quantities) {
                const view = await suite.open('shop.ovx', { encoding }, { layout });
                await enter(view.page, 'b_anz0', '3');
                // The figures of the number the box must count; the amounts
                // themselves are the shared price table's (prices.test.js).
                await enter(view.page, 'b_anz1', String(quantity ?? 0));
                const figures = await shownFigures(view.page, view.project);
                await enter(view.page, 'b_anz1', typed);
                const box = view.page.locator('[name="b_anz1"]');
                assert.equal(await box.inputValue(), quantity === null ? typed : String(quantity), typed);
                assert.deepEqual(await shownFigures(view.page, view.project), figures, typed);
                assert.equal(await box.getAttribute('aria-invalid'), quantity === null ? 'true' : null, typed);

                if (quantity === null) {
                    const earlier = suite.recorder.submissions.length;
                    await view.page.click('input[name="submit"]');
                    assert.deepEqual(view.dialogs.splice(0), [langText('txtCheckQuantity')], typed);
                    assert.equal(await view.page.evaluate(() => document.activeElement.name), 'b_anz1');
                    const message = await box.getAttribute('aria-describedby');
                    assert.equal(await view.page.locator(`#${message}`).innerText(), langText('txtCheckQuantity'));
                    assert.equal(suite.recorder.submissions.length, earlier, typed);
                    await enter(view.page, 'b_anz1', '2');
                    assert.equal(await box.getAttribute('aria-invalid'), null, typed);
                    assert.equal(await view.page.locator(`#${message}`).count(), 0, typed);
                }
                const sent = quantity ?? 2;
                const sentFigures = await shownFigures(view.page, view.project);
                const posted = (await suite.send(view)).fields(encoding);
                assert.deepEqual(
                    ['b_anz1', 'b_ges1', 'b_gesamt', 'b_mwst'].map((name) => posted.get(name)),
                    [String(sent), sentFigures.lines[1], sentFigures.total, sentFigures.vat],
                    typed,
                );
                assert.deepEqual(view.errors, [], typed);
            }
        });
    }
}
