// Both layouts on a phone's screen: nothing scrolls sideways, every control
// lies within the screen and is not covered, the date pickers open on the
// screen, and an order can be placed and sent.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, LAYOUTS, pageSuite, PHONE, programFile, valueOf } from '../support/harness.js';
import { placeOrder } from '../support/order.js';

const suite = pageSuite();
const phone = { beforeLoad: (page) => page.setViewportSize(PHONE) };

// Every control that a customer uses, brought into view one after the other:
// the ones outside the screen or covered by something else.
async function controlsOffScreen(page) {
    return page.evaluate((width) => {
        const all = [...document.querySelectorAll('input:not([type="hidden"]), select, textarea, button')];
        const misplaced = [];
        for (const element of all) {
            element.scrollIntoView({ block: 'center' });
            const box = element.getBoundingClientRect();
            const name = element.name || element.outerHTML;
            if (box.width === 0 || box.x < 0 || box.x + box.width > width) {
                misplaced.push(`${name} at ${box.x}..${box.x + box.width}`);
                continue;
            }
            const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
            if (!(element === top || element.contains(top) || top?.control === element))
                misplaced.push(`${name} is covered`);
        }
        return { checked: all.length, misplaced };
    }, PHONE.width);
}

async function scrollsSideways(page) {
    return page.evaluate(() => document.scrollingElement.scrollWidth > window.innerWidth);
}

function withinScreen(box) {
    return box !== null && box.x >= 0 && box.x + box.width <= PHONE.width;
}

// The starter project, and the fixtures with the longest texts and amounts.
const projects = [programFile('default.ovx'), 'bootstrap.ovx', 'shop.ovx'];

for (const layout of LAYOUTS) {
    describe(`${layout} page on a phone`, () => {
        for (const encoding of ['utf-8', 'windows-1252']) {
            test(`in ${encoding}: no sideways scrolling, every control within the screen and not covered`, async () => {
                for (const project of projects) {
                    const view = await suite.open(project, { encoding }, { layout }, phone);
                    const { page } = view;
                    // The largest amounts the table can show.
                    for (const article of view.project.articles.filter((candidate) => candidate.artikelTyp === 0))
                        await enter(page, `b_anz${article.index}`, '999');
                    assert.equal(await scrollsSideways(page), false, project);

                    const problems = await controlsOffScreen(page);
                    assert.deepEqual(problems.misplaced, [], project);
                    assert.ok(problems.checked > 10, project);
                    assert.equal(await scrollsSideways(page), false, project);
                    assert.deepEqual(view.errors, [], project);
                }
            });
        }

        test('the date pickers open on the screen', async () => {
            const view = await suite.open('bootstrap.ovx', {}, { layout }, phone);
            const { page } = view;
            for (const name of ['termin', 'abholung']) {
                let picker;
                if (layout === 'standard') {
                    await page.locator(`td:has(> input[name="${name}"]) .dyncal-button`).click();
                    picker = page.locator(`td:has(> input[name="${name}"]) .dyncal-popup`);
                } else {
                    await page.evaluate(() => {
                        window.jQuery.fx.off = true;
                    });
                    await page.locator(`[name="${name}"]`).click();
                    picker = page.locator('#ui-datepicker-div');
                }
                await picker.waitFor({ state: 'visible' });
                assert.ok(withinScreen(await picker.boundingBox()), `${name}: ${JSON.stringify(await picker.boundingBox())}`);
                assert.equal(await scrollsSideways(page), false, name);
                await page.locator('h1').click();
                await picker.waitFor({ state: 'hidden' });
            }
            assert.deepEqual(view.errors, []);
        });

        test('an order placed and sent', async () => {
            const view = await suite.open('shop.ovx', {}, { layout }, phone);
            const order = { quantities: { 0: 3, 1: 2 }, choices: { '1_2': 1, '2_0': 1 }, ticked: [3] };
            await placeOrder(view.page, order);
            await enter(view.page, 'kundenname', 'Erika Mustermann');
            const shown = [await valueOf(view.page, 'b_gesamt'), await valueOf(view.page, 'b_mwst')];
            const posted = (await suite.send(view)).fields();
            assert.notEqual(shown[0], '0,00');
            assert.deepEqual([posted.get('b_gesamt'), posted.get('b_mwst')], shown);
            assert.deepEqual(view.errors, []);
        });
    });
}
