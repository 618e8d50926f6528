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

    describe(`${layout} page: a quantity that is no whole number above zero`, () => {
        for (const typed of ['drei', '-2', '']) {
            test(`"${typed}" is reset to 0 and its line total to 0,00`, async () => {
                const view = await suite.open('shop.ovx', {}, { layout });
                await enter(view.page, 'b_anz0', '3');
                await enter(view.page, 'b_anz1', '2');
                await enter(view.page, 'b_anz1', typed);
                assert.equal(await valueOf(view.page, 'b_anz1'), '0');
                assert.equal(await valueOf(view.page, 'b_ges1'), '0,00');
                const expected = expectedFigures(view.project, { quantities: { 0: 3 } });
                assert.equal(await valueOf(view.page, 'b_ges0'), expected.lines[0]);
                assert.equal(await valueOf(view.page, 'b_gesamt'), expected.total);
                assert.equal(await valueOf(view.page, 'b_mwst'), expected.vat);
                assert.deepEqual(view.errors, []);
            });
        }
    });
}
