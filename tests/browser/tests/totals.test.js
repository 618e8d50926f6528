// Line totals, grand total and VAT while a customer fills in the order table.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, LAYOUTS, pageSuite, valueOf } from '../support/harness.js';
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

// What a customer may type as a quantity, and the whole number that then
// stands in the box.
const quantities = [
    { typed: '2,5', quantity: 2 },
    { typed: '2.5', quantity: 2 },
    { typed: '3 Stück', quantity: 3 },
    { typed: '1e1', quantity: 1 },
    { typed: ' 04', quantity: 4 },
    { typed: 'drei', quantity: 0 },
    { typed: '-2', quantity: 0 },
    { typed: '', quantity: 0 },
    // Beyond the exact whole numbers of the script.
    { typed: '9'.repeat(400), quantity: 0 },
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
    // box shows after the customer leaves it.
    for (const encoding of ['utf-8', 'windows-1252']) {
        test(`${layout} page in ${encoding}: a quantity that is no whole number is corrected in the box`, async () => {
            for (const { typed, quantity } of quantities) {
                const view = await suite.open('shop.ovx', { encoding }, { layout });
                await enter(view.page, 'b_anz0', '3');
                await enter(view.page, 'b_anz1', typed);
                const order = { quantities: { 0: 3, 1: quantity } };
                const figures = expectedFigures(view.project, order);
                assert.equal(await valueOf(view.page, 'b_anz1'), String(quantity), typed);
                assert.deepEqual(await shownFigures(view.page, view.project), figures, typed);

                const posted = (await suite.send(view)).fields(encoding);
                assert.deepEqual(
                    ['b_anz1', 'b_ges1', 'b_gesamt', 'b_mwst'].map((name) => posted.get(name)),
                    [String(quantity), figures.lines[1], figures.total, figures.vat],
                    typed,
                );
                assert.deepEqual(view.errors, [], typed);
            }
        });
    }
}
