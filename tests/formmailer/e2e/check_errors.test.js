// What the check before publishing reports as an error does to an order that
// goes through the form-mailer when the page is published anyway: placed in
// Chromium, sent to php -S, and read in the captured mail.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { captchaKey, ERROR_PAGES, mailCount, siteSuite, THANKS, waitForMails } from './server.js';

const suite = siteSuite();
const here = dirname(fileURLToPath(import.meta.url));

async function openShop(shop) {
    const page = await suite.browser.newPage();
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(shop.url);
    return page;
}

async function fill(page) {
    await page.locator('[name="b_anz0"]').fill('2');
    await page.locator('[name="kundenname"]').fill('Erika Mustermann');
    await page.locator('[name="email"]').fill('erika@example.com');
}

async function send(page) {
    const [request] = await Promise.all([
        page.waitForRequest((sent) => sent.method() === 'POST'),
        page.click('input[name="submit"]'),
    ]);
    await page.waitForLoadState();
    return request;
}

describe('errors of the check, in the mail', () => {
    test("a field named like one of the form-mailer's own values is missing from the mail", async () => {
        const note = 'Bitte beim Nachbarn abgeben';
        const shop = await suite.site.exportShop({}, {
            transform: (text) => text.replace('<name>hinweis</name>', '<name>settings_hinweis</name>'),
        });
        const before = await mailCount(suite.site.mailDir);
        const page = await openShop(shop);
        await fill(page);
        await page.locator('[name="settings_hinweis"]').fill(note);
        await page.locator('[name="captcha_code"]').fill(await shop.captchaCode(await captchaKey(page)));
        const request = await send(page);
        // The page sent it; the form-mailer took it for one of its own.
        assert.ok(request.postDataBuffer().includes(note));
        assert.equal(await page.locator('h1').textContent(), THANKS);
        await page.close();

        const mails = (await waitForMails(suite.site.mailDir, before + 2)).slice(before);
        const shopMail = mails.find((mail) => !mail.to.includes('erika@example.com'));
        assert.ok(shopMail.text.includes('Erika Mustermann'), 'the order itself arrived');
        assert.ok(!shopMail.text.includes(note) && !shopMail.html.includes(note), 'the note is not in the mail');
    });

    test('the captcha on with a template that has no place for the code refuses every order', async () => {
        const template = await readFile(resolve(here, '../../../data/template.htm'), 'utf8');
        assert.ok(template.includes('<!-- CAPTCHA -->'));
        const shop = await suite.site.exportShop({
            // The project file keeps its own template in Base64.
            HtmlTemplate: Buffer.from(template.replace('<!-- CAPTCHA -->', ''), 'utf8').toString('base64'),
        });
        const before = await mailCount(suite.site.mailDir);
        const page = await openShop(shop);
        assert.equal(await page.locator('[name="captcha_code"]').count(), 0, 'the customer has no box for the code');
        await fill(page);
        await send(page);
        assert.equal(new URL(page.url()).pathname, `/${ERROR_PAGES.CaptchaErrorPage}`);
        await page.close();
        assert.equal(await mailCount(suite.site.mailDir), before, 'no mail was sent');
    });
});
