// What a hostile web and an ordinary host do to the form-mailer: a relay
// attempt, an order too large for PHP, a page that went apart from its
// package, customers ordering at once with a captcha, and a mail server that
// hangs or refuses.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { basename, join } from 'node:path';

import { storeState } from './orders.js';
import { captchaKey, mailCount, mailsIn, siteSuite, THANKS, waitForMails } from './server.js';

const suite = siteSuite();

const scramble = (text, key = 0x5a) => Buffer.from(Buffer.from(text).map((byte) => byte ^ key)).toString('base64');

// The hidden inputs of the exported page, the marker last, as the page sends them.
async function pageForm(shop, extra) {
    const page = await readFile(join(suite.site.site, basename(new URL(shop.url).pathname)), 'utf8');
    const hidden = [...page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)].map((match) => [match[1], match[2]]);
    const end = hidden.filter(([name]) => name === 'bestell_ende');
    return new URLSearchParams([...hidden.filter(([name]) => name !== 'bestell_ende'), ...extra, ...end]);
}

const post = (shop, body) => fetch(shop.scriptUrl, { method: 'POST', body, redirect: 'manual' });

// A project with many more articles: the first one repeated under new numbers.
function withArticles(count) {
    return (text) => {
        const first = /<article>[\s\S]*?<\/article>/.exec(text)[0];
        const more = Array.from({ length: count }, (_, n) => first.replace(/<artikelNummer>[^<]*</, `<artikelNummer>X-${n}<`));
        return text.replace('<ArticleList>', `<ArticleList>${more.join('')}`);
    };
}

describe('the relay post', () => {
    test('sends nothing beyond the caps and never the attacker\'s subject or text', async () => {
        const shop = await suite.site.exportShop({ chkCaptcha: '0' });
        await shop.configure([["'sendungen_pro_stunde' => 10", "'sendungen_pro_stunde' => 0"]]);
        const before = await mailCount(suite.site.mailDir);
        for (let n = 0; n < 5; n++) {
            const attack = [['ReturnToSender', '-1'], ['email', 'opfer@example.net'], ['settings_subject', 'Konto gesperrt'],
                ['settings_mailtext', scramble('Bitte melden Sie sich an: https://evil.example/')], ['kundenname', 'https://evil.example/']];
            assert.equal((await post(shop, await pageForm(shop, attack))).status, 303);
        }
        const mails = (await waitForMails(suite.site.mailDir, before + 6)).slice(before);
        const toVictim = mails.filter((mail) => mail.to.includes('opfer@example.net'));
        assert.equal(toVictim.length, 1, 'one copy per address in 10 minutes');
        for (const mail of mails) {
            assert.doesNotMatch(mail.subject, /Konto gesperrt/);
            assert.doesNotMatch(`${mail.text}${mail.html}`, /Bitte melden Sie sich an/);
        }
        assert.doesNotMatch(`${toVictim[0].text}${toVictim[0].html}`, /https:\/\/evil\.example/);
    });
});

describe('a page with 150 articles more', () => {
    test('arrives whole or is refused with 413, never cut', async () => {
        const shop = await suite.site.exportShop({ chkCaptcha: '0' }, { transform: withArticles(150) });
        const before = await mailCount(suite.site.mailDir);
        const quantities = Array.from({ length: 154 }, (_, n) => [`b_anz${n}`, '1']);
        const response = await post(shop, await pageForm(shop, [...quantities, ['kundenname', 'Viele'], ['email', 'viele@example.com']]));
        if (response.status === 413) {
            assert.match(await response.text(), /Die Bestellung ist zu groß für diesen Server/);
            assert.match(await shop.log(), /413 order may be cut: \d+ inputs, max_input_vars \d+/);
            assert.equal(await mailCount(suite.site.mailDir), before);
        } else {
            assert.equal(response.status, 303);
            const [mail] = (await waitForMails(suite.site.mailDir, before + 1)).slice(before);
            assert.match(mail.text, /1 x Darjeeling \(X-149\)/);
            assert.match(mail.text, /kundenname:\n {4}Viele/);
        }
    });
});

describe('a page one article behind its package', () => {
    test('is refused with 409 and a log line naming the fix', async () => {
        const shop = await suite.site.exportShop({ chkCaptcha: '0' }, { packageTransform: withArticles(1) });
        const before = await mailCount(suite.site.mailDir);
        const response = await post(shop, await pageForm(shop, [['b_anz0', '1'], ['email', 'kunde@example.com']]));
        assert.equal(response.status, 409);
        assert.match(await response.text(), /Das Bestellformular wurde geändert\. Bitte laden Sie die Seite neu\./);
        assert.match(await shop.log(), /409 page and package differ: export the form-mailer package again\n$/);
        assert.equal(await mailCount(suite.site.mailDir), before);
    });
});

describe('customers ordering at once with a captcha', () => {
    test('both succeed, and a third party\'s image request breaks neither', async () => {
        const shop = await suite.site.exportShop();
        const before = await mailCount(suite.site.mailDir);
        const customers = [];
        for (const name of ['Anna', 'Bernd']) {
            const page = await suite.browser.newPage();
            page.on('dialog', (dialog) => dialog.accept());
            await page.goto(shop.url);
            customers.push({ name, page, code: await shop.captchaCode(await captchaKey(page)) });
        }
        // Someone else loads the captcha again and again, with and without a token.
        for (let n = 0; n < 3; n++) {
            await fetch(`${shop.scriptUrl}?action=captcha&id=1&token=${String(n).repeat(32)}`);
            await fetch(`${shop.scriptUrl}?action=captcha&id=1`);
        }
        await Promise.all(customers.map(async ({ name, page, code }) => {
            await page.locator('[name="b_anz0"]').fill('1');
            await page.locator('[name="kundenname"]').fill(name);
            await page.locator('[name="email"]').fill(`${name.toLowerCase()}@example.com`);
            await page.locator('[name="captcha_code"]').fill(code);
            await Promise.all([page.waitForURL(/\/danke\.html\?bestellung=\d{4}-\d{5}$/), page.click('input[name="submit"]')]);
            assert.equal(await page.locator('h1').textContent(), THANKS);
            await page.close();
        }));
        const mails = (await waitForMails(suite.site.mailDir, before + 4)).slice(before);
        for (const name of ['Anna', 'Bernd']) assert.ok(mails.some((mail) => mail.text.includes(`kundenname:\n    ${name}`)), name);
    });
});

describe('a mail server that fails', () => {
    const smtpShop = async (port) => {
        const shop = await suite.site.exportShop({ chkCaptcha: '0' });
        await shop.configure([
            ["'versand' => 'mail'", "'versand' => 'smtp'"],
            ["'host' => ''", "'host' => '127.0.0.1'"],
            ["'port' => 587", `'port' => ${port}`],
            ["'verschluesselung' => 'tls'", "'verschluesselung' => ''"],
        ]);
        return shop;
    };

    test('a hanging SMTP server gives the customer an answer within 20 s', async () => {
        const shop = await smtpShop(await suite.site.startSmtpSink({ hang: true }));
        const start = Date.now();
        const response = await post(shop, await pageForm(shop, [['b_anz0', '1'], ['email', 'kunde@example.com']]));
        const seconds = (Date.now() - start) / 1000;
        assert.ok(seconds < 20, `${seconds} s`);
        // The order is stored: the customer gets its number, the mail waits.
        assert.equal(response.status, 303);
        assert.match(response.headers.get('location'), /\/danke\.html\?bestellung=\d{4}-00001$/);
        assert.match(await shop.log(), /502 mail of order \d{4}-00001 not sent: .+/);
        assert.ok((await storeState(shop)).outbox.every((mail) => mail.state === 'wartet'), 'the shop mail and the copy wait');
    });

    test('a copy the server refuses after the shop\'s mail still gives the thank-you page', async () => {
        const shop = await smtpShop(await suite.site.startSmtpSink({ refused: 'abgelehnt' }));
        const response = await post(shop, await pageForm(shop, [['b_anz0', '1'], ['email', 'abgelehnt@example.com']]));
        assert.equal(response.status, 303);
        assert.match(response.headers.get('location'), new RegExp(`^${suite.site.origin}/danke\\.html\\?bestellung=\\d{4}-00001$`));
        const mails = await mailsIn(suite.site.smtpDir);
        assert.ok(mails.some((mail) => mail.envelope_to.includes('bestellung@example.com')));
        assert.match(await shop.log(), /502 mail of order \d{4}-00001 not sent: .*…@example\.com/);
    });
});
