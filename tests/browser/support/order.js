// Places an order on an exported page as a customer does. The figures the
// page must show for an order are those of the shared price table
// (tests/fixtures/prices/prices.json), never worked out again here.

import { enter } from './harness.js';

// An order: quantities maps an article index to the quantity of a normal
// article, ticked lists the ticked checkbox articles, choices maps "n_j" to
// the entry picked in a price selection (the first when not named).
export async function placeOrder(page, order) {
    for (const [n, quantity] of Object.entries(order.quantities ?? {}))
        await enter(page, `b_anz${n}`, String(quantity));
    for (const [option, index] of Object.entries(order.choices ?? {}))
        await page.locator(`[name="b_opt${option}"]`).selectOption({ index });
    for (const n of order.ticked ?? []) await page.locator(`[name="b_anz${n}"]`).check();
}
