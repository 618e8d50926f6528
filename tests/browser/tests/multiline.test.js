// Multi-line fields with limits: what the customer types or pastes stays in
// its own field, cut to that field's limit, in both layouts.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { LAYOUTS, pageSuite, valueOf } from '../support/harness.js';

const suite = pageSuite();

// texts.ovx: "wunsch" with a limit of 20 and a counter box (standard rows
// only), "hinweis" with a limit of 12.
const typed = 'Grüße an das Team';
const typedMore = ' und danke!';
const pasted = 'Bitte zweimal klingeln, Hinterhof';

for (const layout of LAYOUTS) {
    for (const encoding of ['utf-8', 'windows-1252']) {
        test(`${layout} page in ${encoding}: each field keeps its own text within its limit`, async () => {
            const view = await suite.open('texts.ovx', { encoding }, { layout });
            const { page } = view;
            const wunsch = page.locator('[name="wunsch"]');
            const hinweis = page.locator('[name="hinweis"]');
            const counter = page.locator('[name="anzeige_wunsch"]');

            await wunsch.pressSequentially(typed);
            // Pasted: one input event for the whole text, no key for it.
            await hinweis.focus();
            await page.keyboard.insertText(pasted);
            assert.equal(await valueOf(page, 'hinweis'), pasted.slice(0, 12));
            assert.equal(await valueOf(page, 'wunsch'), typed);

            await wunsch.pressSequentially(typedMore);
            const kept = (typed + typedMore).slice(0, 20);
            assert.equal(await valueOf(page, 'wunsch'), kept);
            assert.equal(await valueOf(page, 'hinweis'), pasted.slice(0, 12));
            if (layout === 'standard') assert.equal(await counter.inputValue(), '0');
            else assert.equal(await counter.count(), 0);

            const posted = (await suite.send(view)).fields(encoding);
            assert.deepEqual([posted.get('wunsch'), posted.get('hinweis')], [kept, pasted.slice(0, 12)]);
            assert.deepEqual(view.errors, []);
            assert.deepEqual(view.consoleErrors, []);
        });
    }
}
