// Orders kept by the form-mailer, from the page in headless Chromium through
// php -S, for both layouts: stored and numbered, one order per visit however
// often it is posted, and mails that wait while the SMTP server is down.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter } from '../../browser/support/harness.js';
import { placeOrder } from '../../browser/support/order.js';
import { setSetting, storeState } from './orders.js';
import { mailsIn, siteSuite, waitForMails } from './server.js';

const suite = siteSuite();
const NUMBER = /^\d{4}-\d{5}$/;

// The page's visit token: a page of this version fills it at load; for an
// older export the test adds what such a page sends.
async function visitToken(page) {
    return page.evaluate(() => {
        const form = document.querySelector('form');
        let input = form.querySelector('[name="bestell_token"]');
        if (!input) {
            input = Object.assign(document.createElement('input'), { type: 'hidden', name: 'bestell_token' });
            form.appendChild(input);
        }
        if (!input.value) input.value = Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, '0')).join('');
        return input.value;
    });
}

async function openOrder(shop, { name, token = true }) {
    const page = await suite.browser.newPage();
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(shop.url);
    await placeOrder(page, { quantities: { 0: 2 } });
    await enter(page, 'kundenname', name);
    await enter(page, 'email', 'kunde@example.com');
    const posts = [];
    page.on('request', (request) => {
        if (request.method() === 'POST' && request.url() === shop.scriptUrl)
            posts.push({ body: request.postDataBuffer(), type: request.headers()['content-type'] });
    });
    if (token) await visitToken(page);
    else await page.evaluate(() => document.querySelector('[name="bestell_token"]')?.remove());
    return { page, posts };
}

// Sends the form and returns the order number the thank-you address carries.
async function send(page, click = (p) => p.click('input[name="submit"]')) {
    await Promise.all([page.waitForURL(/\/danke\.html\?bestellung=/), click(page)]);
    return new URL(page.url()).searchParams.get('bestellung');
}

// The same post again, as a browser resends a form on reload.
const repost = (shop, { body, type }) =>
    fetch(shop.scriptUrl, { method: 'POST', body, headers: { 'content-type': type }, redirect: 'manual' })
        .then((response) => new URL(response.headers.get('location')).searchParams.get('bestellung'));

// The subject is "Bestellung NUMBER", followed by " – " and the page's subject where it has one.
const subjectNumber = (mail) => /^Bestellung (\d{4}-\d{5})(?: – |$)/.exec(mail.subject)?.[1];
const shopMails = (mails, number) => mails.filter((mail) => subjectNumber(mail) === number && !mail.to.includes('kunde@example.com'));

for (const [layout, formType] of [['standard', '0'], ['bootstrap', '1']]) {
    describe(`stored orders, ${layout} layout`, () => {
        test('an order is stored with its number, which the mail and the thank-you address carry', async () => {
            const shop = await suite.site.exportShop({ ComboFormType: formType, chkCaptcha: '0' });
            const { page } = await openOrder(shop, { name: 'Erika Mustermann' });
            const number = await send(page);
            await page.close();
            assert.match(number, NUMBER);
            const state = await storeState(shop);
            assert.deepEqual(state.orders.map((order) => order.number), [number]);
            const mails = await waitForMails(suite.site.mailDir, 1);
            const [mail] = shopMails(mails, number);
            assert.match(mail.text, new RegExp(`^Bestellung ${number}\\n`));
            assert.match(mail.text, /kundenname:\s+Erika Mustermann/);
        });

        test('a double click, a resent post and two racing posts give one order and one mail', async () => {
            const shop = await suite.site.exportShop({ ComboFormType: formType, chkCaptcha: '0', chkAbsender: '0' });
            const before = (await mailsIn(suite.site.mailDir)).length;
            const { page, posts } = await openOrder(shop, { name: 'Doppelt' });
            const number = await send(page, (p) => p.dblclick('input[name="submit"]'));
            await page.close();
            const again = await Promise.all([repost(shop, posts[0]), repost(shop, posts[0]), repost(shop, posts[0])]);
            assert.deepEqual(again, [number, number, number]);
            const state = await storeState(shop);
            assert.equal(state.orders.length, 1);
            await waitForMails(suite.site.mailDir, before + 1);
            // Time for a second mail, were one on its way.
            await new Promise((done) => setTimeout(done, 500));
            const mails = (await mailsIn(suite.site.mailDir)).slice(before);
            assert.equal(shopMails(mails, number).length, 1);
            assert.equal(mails.length, 1);
        });

        test('a page without a token still orders, each post an order', async () => {
            const shop = await suite.site.exportShop({ ComboFormType: formType, chkCaptcha: '0', chkAbsender: '0' });
            const { page, posts } = await openOrder(shop, { name: 'Alte Seite', token: false });
            const number = await send(page);
            await page.close();
            assert.doesNotMatch(posts[0].body.toString('latin1'), /bestell_token/);
            const second = await repost(shop, posts[0]);
            assert.notEqual(second, number);
            assert.equal((await storeState(shop)).orders.length, 2);
        });
    });
}

describe('the SMTP server down', () => {
    test('the order is taken, its mail waits and goes out once the server is back, exactly once', async () => {
        const shop = await suite.site.exportShop({ chkCaptcha: '0', chkAbsender: '0' });
        const smtp = (port) => [
            ["'versand' => 'mail'", "'versand' => 'smtp'"],
            ["'host' => ''", "'host' => '127.0.0.1'"],
            ["'port' => 587", `'port' => ${port}`],
            ["'verschluesselung' => 'tls'", "'verschluesselung' => ''"],
        ];
        // A port nobody listens on: the connection is refused at once.
        await shop.configure(smtp(1));
        await setSetting(shop, 'outbox_schluessel', "'cron-schluessel-4711'");
        // php -S caches a compiled script for up to two seconds: a changed
        // configuration counts from then on.
        const reconfigure = async (changes) => {
            await shop.configure(changes);
            await new Promise((done) => setTimeout(done, 2100));
        };
        const order = async (name) => {
            const { page } = await openOrder(shop, { name });
            const number = await send(page);
            await page.close();
            return number;
        };

        const first = await order('Erste');
        assert.match(first, NUMBER);
        assert.deepEqual((await storeState(shop)).outbox.map((mail) => [mail.number, mail.state]), [[first, 'wartet']]);
        const check = await (await fetch(`${shop.scriptUrl}?action=checkurl`)).text();
        assert.match(check, /1 Mails warten auf den Versand; ältester Fehler: /);

        const port = await suite.site.startSmtpSink();
        await reconfigure([["'port' => 1,", `'port' => ${port},`]]);
        await storeState(shop, 60);
        const second = await order('Zweite');
        let mails = await waitForMails(suite.site.smtpDir, 2);
        assert.deepEqual(mails.map(subjectNumber).sort(), [first, second]);

        await reconfigure([[`'port' => ${port},`, "'port' => 1,"]]);
        const third = await order('Dritte');
        await reconfigure([["'port' => 1,", `'port' => ${port},`]]);
        await storeState(shop, 60);
        const wrongKey = await fetch(`${shop.scriptUrl}?action=outbox&key=falsch`);
        assert.equal(wrongKey.status, 403);
        const cron = await (await fetch(`${shop.scriptUrl}?action=outbox&key=cron-schluessel-4711`)).text();
        assert.match(cron, /^gesendet: 1\nfehlgeschlagen: 0\nwartend: 0\n$/);
        assert.match(await (await fetch(`${shop.scriptUrl}?action=outbox&key=cron-schluessel-4711`)).text(), /^gesendet: 0\n/);

        mails = await waitForMails(suite.site.smtpDir, 3);
        await new Promise((done) => setTimeout(done, 300));
        mails = await mailsIn(suite.site.smtpDir);
        assert.deepEqual(mails.map(subjectNumber).sort(), [first, second, third]);
        assert.ok((await storeState(shop)).outbox.every((mail) => mail.state === 'gesendet'));
    });
});
