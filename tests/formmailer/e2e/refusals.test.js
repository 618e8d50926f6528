// Orders the form-mailer must refuse, each with nothing sent: the customer's
// mistakes answered by the configured error pages, and tampered requests
// answered by a 4xx status and a line in the log.

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';

import { captchaKey, mailCount, siteSuite, waitForMails } from './server.js';

const suite = siteSuite();

const scramble = (text, key = 0x5a) => Buffer.from(Buffer.from(text).map((byte) => byte ^ key)).toString('base64');
const base64 = (text) => Buffer.from(text).toString('base64');

async function openShop(shop) {
    const page = await suite.browser.newPage();
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(shop.url);
    return { page, code: await shop.captchaCode(await captchaKey(page)) };
}

async function fillOrder(page, { code, file }) {
    await page.locator('[name="b_anz0"]').fill('2');
    await page.locator('[name="kundenname"]').fill('Erika Mustermann');
    await page.locator('[name="email"]').fill('erika@example.com');
    if (file) await page.locator('[name="anhang"]').setInputFiles(file);
    await page.locator('[name="captcha_code"]').fill(code);
}

// The page's form as it would be sent, without files.
async function formFields(page) {
    return page.evaluate(() => [...new FormData(document.ZQFORM)].filter(([, value]) => typeof value === 'string'));
}

// Fills a small order and sends it; returns the answer to the POST.
async function sendOrder(page, order) {
    await fillOrder(page, order);
    const [response] = await Promise.all([
        page.waitForResponse((answer) => answer.request().method() === 'POST'),
        page.click('input[name="submit"]'),
    ]);
    await page.waitForLoadState();
    return response;
}

async function filesUnder(folder) {
    const entries = await readdir(folder, { withFileTypes: true, recursive: true });
    return entries.filter((entry) => entry.isFile()).map((entry) => join(entry.parentPath ?? entry.path, entry.name));
}

async function assertNothingSent(before) {
    assert.equal(await mailCount(suite.site.mailDir), before, 'no mail was sent');
}

describe("the customer's mistakes", () => {
    let shop;
    before(async () => {
        shop = await suite.site.exportShop();
        await shop.configure([["'max_datei' => 5242880", "'max_datei' => 2000"]]);
    });

    const cases = [
        ['a wrong captcha code', (code) => ({ code: `${code}X` }), 'fehler-code.html'],
        ['no captcha code', () => ({ code: '' }), 'fehler-code.html'],
        ['a file of a forbidden type', (code) => ({ code, file: { name: 'rechnung.php', mimeType: 'text/plain', buffer: Buffer.from('<?php echo "hochgeladen";') } }), 'fehler-datei.html'],
        ['a file that is too large', (code) => ({ code, file: { name: 'gross.pdf', mimeType: 'application/pdf', buffer: Buffer.alloc(3000, 65) } }), 'fehler-datei.html'],
    ];
    for (const [name, order, errorPage] of cases) {
        test(`${name} leads to the error page`, async () => {
            const mailBefore = await mailCount(suite.site.mailDir);
            const { page, code } = await openShop(shop);
            const response = await sendOrder(page, order(code));
            assert.equal(response.status(), 303);
            assert.equal(new URL(page.url()).pathname, `/${errorPage}`);
            await page.close();
            await assertNothingSent(mailBefore);
        });
    }

    test('an order larger than PHP accepts leads to the file error page', async () => {
        const mailBefore = await mailCount(suite.site.mailDir);
        const { page, code } = await openShop(shop);
        await fillOrder(page, { code });
        const form = new URLSearchParams([...(await formFields(page)), ['ballast', 'x'.repeat(17 << 20)]]);
        await page.close();
        // Above the post_max_size of 16M that the site's php -S runs with.
        const response = await fetch(shop.scriptUrl, { method: 'POST', body: form, redirect: 'manual' });
        assert.equal(response.status, 303);
        assert.equal(response.headers.get('location'), `${suite.site.origin}/fehler-datei.html`);
        await assertNothingSent(mailBefore);
    });

    test('an uploaded script is never stored or run', async () => {
        for (const file of await filesUnder(suite.site.site))
            assert.doesNotMatch(await readFile(file, 'utf8').catch(() => ''), /echo "hochgeladen"/, file);
    });

    test('a captcha code is good for one order only', async () => {
        const mailBefore = await mailCount(suite.site.mailDir);
        const { page, code } = await openShop(shop);
        await fillOrder(page, { code });
        const form = new URLSearchParams(await formFields(page));
        await page.close();
        const post = (body) => fetch(shop.scriptUrl, { method: 'POST', body, redirect: 'manual' });
        const thanks = (await post(form)).headers.get('location');
        assert.match(thanks, new RegExp(`^${suite.site.origin}/danke\\.html\\?bestellung=\\d{4}-\\d{5}$`));
        await waitForMails(suite.site.mailDir, mailBefore + 2);
        // The same visit again is the same order; the code for another visit is wrong.
        assert.equal((await post(form)).headers.get('location'), thanks);
        const otherVisit = new URLSearchParams(form);
        otherVisit.set('bestell_token', 'f'.repeat(32));
        assert.equal((await post(otherVisit)).headers.get('location'), `${suite.site.origin}/fehler-code.html`);
        await assertNothingSent(mailBefore + 2);
    });

    test('without an error page the script answers itself, in German', async () => {
        const plain = await suite.site.exportShop({ CaptchaErrorPage: '' });
        const mailBefore = await mailCount(suite.site.mailDir);
        const { page, code } = await openShop(plain);
        const response = await sendOrder(page, { code: `${code}X` });
        assert.equal(response.status(), 403);
        assert.match(await page.locator('body').textContent(), /Der Sicherheitscode war falsch/);
        await page.close();
        await assertNothingSent(mailBefore);
    });
});

describe('the send limit per IP address', () => {
    test('refuses the order over the limit with the IP error page', async () => {
        const shop = await suite.site.exportShop();
        await shop.configure([["'sendungen_pro_stunde' => 10", "'sendungen_pro_stunde' => 1"]]);
        const mailBefore = await mailCount(suite.site.mailDir);
        const first = await openShop(shop);
        assert.equal((await sendOrder(first.page, { code: first.code })).status(), 303);
        assert.equal(new URL(first.page.url()).pathname, '/danke.html');
        await waitForMails(suite.site.mailDir, mailBefore + 2);

        const second = await openShop(shop);
        await sendOrder(second.page, { code: second.code });
        assert.equal(new URL(second.page.url()).pathname, '/fehler-ip.html');
        await Promise.all([first.page.close(), second.page.close()]);
        await assertNothingSent(mailBefore + 2);
        assert.match(await shop.log(), /ip:[0-9a-f]{12} 429 send limit reached/);
    });
});

describe('tampered requests', () => {
    let shop;
    let form;
    before(async () => {
        shop = await suite.site.exportShop();
        // What the page would send, as the starting point for each tampering.
        const { page, code } = await openShop(shop);
        await fillOrder(page, { code });
        form = await formFields(page);
        await page.close();
    });

    const changed = (changes) => {
        const pairs = form.filter(([name]) => !(name in changes));
        return new URLSearchParams([...pairs, ...Object.entries(changes)]);
    };

    const cases = [
        ["a customer's recipient pick outside it", { admin2: scramble('fremd@example.net') }, 403, 'recipient admin2 not allowed'],
        ['a thank-you page elsewhere', { settings_thanks: 'https://evil.example/' }, 403, 'thank-you page not allowed'],
        ['a line break in the customer address', { email: 'erika@example.com\r\nBcc: opfer@example.net' }, 400, 'line break in email'],
        ['an error page elsewhere', { settings_error_captcha: base64('https://evil.example/'), captcha_code: 'falsch' }, 403, 'error page settings_error_captcha not allowed'],
    ];
    for (const [name, changes, status, reason] of cases) {
        test(`${name} is refused and logged`, async () => {
            const mailBefore = await mailCount(suite.site.mailDir);
            const response = await fetch(shop.scriptUrl, { method: 'POST', body: changed(changes), redirect: 'manual' });
            assert.equal(response.status, status);
            assert.equal(response.headers.get('location'), null, 'no redirect');
            const body = await response.text();
            assert.doesNotMatch(body, /Warning|Notice|Deprecated|Fatal/);
            const lastLine = (await shop.log()).trimEnd().split('\n').at(-1);
            assert.match(lastLine, new RegExp(`^\\S+ ip:[0-9a-f]{12} ${status} ${reason}$`));
            await assertNothingSent(mailBefore);
        });
    }

    test("the page's fixed recipients come from the package, whatever the post says", async () => {
        const mailBefore = await mailCount(suite.site.mailDir);
        const smuggled = { settings_admin: scramble('fremd@example.net'), settings_admin1: scramble('bestellung@example.com, fremd@example.net'), settings_admin2: 'bGFn%' };
        // A fresh visit: the rows above used up the captcha code of the first.
        const { page, code } = await openShop(shop);
        await fillOrder(page, { code });
        const fresh = (await formFields(page)).filter(([name]) => !(name in smuggled));
        await page.close();
        const response = await fetch(shop.scriptUrl, { method: 'POST', body: new URLSearchParams([...fresh, ...Object.entries(smuggled)]), redirect: 'manual' });
        assert.match(response.headers.get('location'), new RegExp(`^${suite.site.origin}/danke\\.html\\?bestellung=\\d{4}-\\d{5}$`));
        const mails = (await waitForMails(suite.site.mailDir, mailBefore + 1)).slice(mailBefore);
        for (const mail of mails) assert.doesNotMatch(`${mail.to} ${mail.cc} ${mail.bcc}`, /fremd@/);
        assert.ok(mails.some((mail) => mail.to.includes('bestellung@example.com')));
    });

    test('an order that is not POSTed is refused and logged', async () => {
        const mailBefore = await mailCount(suite.site.mailDir);
        const response = await fetch(`${shop.scriptUrl}?${changed({})}`, { redirect: 'manual' });
        assert.equal(response.status, 405);
        assert.match(await shop.log(), /ip:[0-9a-f]{12} 405 order not sent by POST\n$/);
        await assertNothingSent(mailBefore);
    });

    test('the log holds no customer data', async () => {
        assert.doesNotMatch(await shop.log(), /Erika|erika@|fremd@|evil\.example/);
    });
});

describe('the other requests', () => {
    test('the link test names what the script found', async () => {
        const shop = await suite.site.exportShop();
        const response = await fetch(`${shop.scriptUrl}?action=checkurl`);
        assert.equal(response.status, 200);
        const text = await response.text();
        assert.match(text, /Der FormMailer ist erreichbar/);
        assert.match(text, /OK: Versand über mail\(\): vorhanden/);
        assert.match(text, /OK: GD mit FreeType und Schrift für das Captcha-Bild: vorhanden/);
        assert.match(text, /OK: Geschützt: das Protokoll/);
        assert.doesNotMatch(text, /PHP \d/);
    });

    test('the captcha image is a PNG and ignores t', async () => {
        const shop = await suite.site.exportShop();
        const response = await fetch(`${shop.scriptUrl}?action=captcha&id=4711&t=123`);
        assert.equal(response.headers.get('content-type'), 'image/png');
        const bytes = Buffer.from(await response.arrayBuffer());
        assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
        assert.match(await shop.captchaCode('form-4711'), /^[A-Z2-9]{5}$/);
        for (const query of ['id=../x', `id=1&token=${'A'.repeat(32)}`, 'id=1&token=../../x'])
            assert.equal((await fetch(`${shop.scriptUrl}?action=captcha&${query}`)).status, 400, query);
    });
});
