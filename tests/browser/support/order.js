// The figures a customer expects for an order, worked out from the project's
// articles and what was entered, as one would with a calculator: the page's
// own script is not consulted.

import { enter } from './harness.js';

const NORMAL = 0;
const FIXED = 1;
const CHECKBOX = 2;

// An amount as the page shows it: two decimals and a decimal comma.
function money(amount) {
    return (Math.round(amount * 100) / 100).toFixed(2).replace('.', ',');
}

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

function surcharges(article, order) {
    return article.options.reduce((sum, option, j) => {
        if (option.typ !== 'Price') return sum;
        const entry = option.elements[order.choices?.[`${article.index}_${j}`] ?? 0];
        return sum + (entry?.preis ?? 0);
    }, 0);
}

function lineTotal(article, order) {
    const unit = article.preis + surcharges(article, order);
    switch (article.artikelTyp) {
        case NORMAL:
            return (order.quantities?.[article.index] ?? 0) * unit;
        case FIXED:
            return unit;
        case CHECKBOX:
            return order.ticked?.includes(article.index) ? unit : 0;
        default:
            throw new Error(`article kind ${article.artikelTyp}`);
    }
}

// Gross prices contain their VAT; net prices get it added to the total.
export function expectedFigures(project, order) {
    const gross = (project.settings.tax ?? 'brutto').toLowerCase() === 'brutto';
    const lines = project.articles.map((article) => lineTotal(article, order));
    const sum = lines.reduce((a, b) => a + b, 0);
    const vat = project.articles.reduce((total, article, n) => {
        const rate = article.mwst;
        return total + (gross ? (lines[n] * rate) / (rate + 100) : (lines[n] * rate) / 100);
    }, 0);
    return {
        lines: lines.map(money),
        total: money(gross ? sum : sum + vat),
        vat: money(vat),
    };
}
