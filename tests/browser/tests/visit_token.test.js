// The inputs that close the form: a visit token drawn anew at every load,
// the captcha image asked for with it, and the end marker that tells the
// form-mailer the order arrived whole.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, LAYOUTS, pageSuite } from '../support/harness.js';
import { placeOrder } from '../support/order.js';

const suite = pageSuite();

for (const layout of LAYOUTS) {
    describe(`${layout} page: the visit`, () => {
        test('draws a token at every load and asks for the captcha image with it', async () => {
            const { url } = await suite.exportPage('shop.ovx', { chkCaptcha: '-1' }, { layout });
            const tokens = [];
            for (let load = 0; load < 2; ++load) {
                let image;
                const view = await suite.openPage(url, {
                    beforeLoad: (page) => {
                        image = page.waitForRequest((request) => request.url().includes('action=captcha'));
                    },
                });
                const token = await view.page.locator('[name="bestell_token"]').inputValue();
                assert.match(token, /^[0-9a-f]{32}$/);
                const asked = new URL((await image).url());
                assert.equal(asked.searchParams.get('token'), token);
                assert.match(asked.searchParams.get('id'), /^\d+$/);
                tokens.push(token);

                // A new image belongs to the same visit.
                const again = view.page.waitForRequest((request) => request.url().includes('action=captcha'));
                await view.page.evaluate(() => window.refreshCaptcha());
                assert.equal(new URL((await again).url()).searchParams.get('token'), token);
                assert.deepEqual(view.errors, []);
            }
            assert.notEqual(tokens[0], tokens[1]);
        });

        test('posts the end marker last, after every other control', async () => {
            const view = await suite.open('shop.ovx', {}, { layout });
            // A control an owner's template or script might add after the marker.
            await view.page.evaluate(() => {
                const late = document.createElement('input');
                late.type = 'hidden';
                late.name = 'spaeter';
                late.value = 'x';
                document.ZQFORM.appendChild(late);
            });
            await placeOrder(view.page, { quantities: { 0: 1 } });
            await enter(view.page, 'kundenname', 'Erika Mustermann');
            const posted = (await suite.send(view)).fields();
            const names = posted.pairs.map(([name]) => name);
            assert.deepEqual(posted.pairs.at(-1), ['bestell_ende', '1']);
            assert.equal(names.filter((name) => name === 'bestell_ende').length, 1);
            assert.ok(names.includes('spaeter') && names.includes('submit'));
            assert.match(posted.get('bestell_token'), /^[0-9a-f]{32}$/);
            assert.match(posted.get('bestell_fingerprint'), /^[0-9a-f]{32}$/);
            assert.deepEqual(view.errors, []);
        });
    });
}
