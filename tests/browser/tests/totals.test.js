// Line totals, grand total and VAT while a customer fills in the order table.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, langText, LAYOUTS, pageSuite, valueOf } from '../support/harness.js';
import { expectedFigures, placeOrder } from '../support/order.js';

const suite = pageSuite();

async function shownFigures(page, project) {
    return {
        lines: await Promise.all(project.articles.map((article) => valueOf(page, `b_ges${article.index}`))),
        total: await valueOf(page, 'b_gesamt'),
        vat: await valueOf(page, 'b_mwst'),
    };
}

// shop.ovx: 0 normal at 7 %, 1 normal at 19 % with a price selection as its
// third option, 2 fixed price at 19 % with a price selection, 3 checkbox
// article at 7 % with a price selection.
const orders = [
    { title: 'nothing ordered: the fixed-price article alone', order: {} },
    { title: 'quantities of normal articles at both rates', order: { quantities: { 0: 3, 1: 2 } } },
    { title: 'a surcharge chosen for a normal article', order: { quantities: { 1: 2 }, choices: { '1_2': 2 } } },
    { title: 'a surcharge chosen for the fixed-price article', order: { choices: { '2_0': 1 } } },
    {
        title: 'a surcharge chosen before the checkbox article is ticked',
        order: { choices: { '3_0': 1 }, ticked: [3] },
    },
    {
        title: 'everything together',
        order: { quantities: { 0: 3, 1: 2 }, choices: { '1_2': 1, '2_0': 1, '3_0': 1 }, ticked: [3] },
    },
];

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
    for (const tax of ['brutto', 'netto']) {
        describe(`${layout} page: order totals with ${tax} prices`, () => {
            for (const { title, order } of orders) {
                test(title, async () => {
                    const view = await suite.open('shop.ovx', { tax }, { layout });
                    await placeOrder(view.page, order);
                    assert.deepEqual(
                        await shownFigures(view.page, view.project),
                        expectedFigures(view.project, order),
                    );
                    assert.deepEqual(view.errors, []);
                });
            }
        });
    }

    // Every figure, shown and sent, must follow the one whole number that the
    // box shows after the customer leaves it; a box that holds no quantity
    // counts nothing and stops the send until it is corrected.
    for (const encoding of ['utf-8', 'windows-1252']) {
        test(`${layout} page in ${encoding}: quantities as German readers write them`, async () => {
            for (const { typed, quantity } of quantities) {
                const view = await suite.open('shop.ovx', { encoding }, { layout });
                await enter(view.page, 'b_anz0', '3');
                await enter(view.page, 'b_anz1', typed);
                const box = view.page.locator('[name="b_anz1"]');
                const counted = quantity ?? 0;
                const figures = expectedFigures(view.project, { quantities: { 0: 3, 1: counted } });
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
                const sentFigures = expectedFigures(view.project, { quantities: { 0: 3, 1: sent } });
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
