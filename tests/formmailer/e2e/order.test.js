// An order from the exported page to the shop's mailbox: the customer fills
// the page in headless Chromium, php -S runs the exported package, and the
// captured mail must carry what the customer ordered, with the totals the
// page showed, worked out again by the script from its price list.

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter } from '../../browser/support/harness.js';
import { placeOrder } from '../../browser/support/order.js';
import { captchaKey, mailCount, siteSuite, THANKS, waitForMails } from './server.js';

const suite = siteSuite();

const order = { quantities: { 0: 3, 1: 2 }, choices: { '1_2': 1, '2_0': 1, '3_0': 1 }, ticked: [3] };
const attachment = { name: 'gutschein.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4 Gutschein 4711\n') };

// Opens the page, waits for its captcha image and reads the code the script
// stored for the page's form number.
async function openShop(shop) {
    const page = await suite.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(shop.url);
    return { page, errors, code: await shop.captchaCode(await captchaKey(page)) };
}

async function fillOrder(page, customer) {
    await placeOrder(page, order);
    await enter(page, 'b_opt1_0', customer.engraving);
    await enter(page, 'kundenname', customer.name);
    await enter(page, 'email', customer.email);
    await page.locator('[name="hinweis"]').fill(customer.note);
    await page.locator('[name="admin2"]').selectOption({ index: 1 });
    await page.locator('[name="anhang"]').setInputFiles(attachment);
}

async function sendOrder(page, code) {
    await page.locator('[name="captcha_code"]').fill(code);
    await Promise.all([page.waitForURL(/\/danke\.html\?bestellung=\d{4}-\d{5}$/), page.click('input[name="submit"]')]);
    assert.equal(await page.locator('h1').textContent(), THANKS);
}

const shown = async (page, name) => page.locator(`[name="${name}"]`).inputValue();

async function figuresShown(page, project) {
    return {
        lines: await Promise.all(project.articles.map((article) => shown(page, `b_ges${article.index}`))),
        total: await shown(page, 'b_gesamt'),
        vat: await shown(page, 'b_mwst'),
    };
}

// The shop's mail and the customer's copy, each once.
function splitMails(mails, customerAddress) {
    const copies = mails.filter((mail) => mail.to.includes(customerAddress));
    const shop = mails.filter((mail) => !mail.to.includes(customerAddress));
    assert.equal(shop.length, 1, 'one mail to the shop');
    assert.equal(copies.length, 1, 'one copy to the customer');
    return { shopMail: shop[0], copy: copies[0] };
}

// The server's totals and lines are the page's to the cent, so no note about
// a difference; the amounts themselves are the shared price table's.
function checkOrderLines(mail, project, pageFigures, currency) {
    assert.match(mail.text, new RegExp(`Gesamtsumme: ${pageFigures.total} ${currency}`));
    assert.match(mail.text, new RegExp(`darin enthaltene MwSt\\.: ${pageFigures.vat} ${currency}`));
    assert.doesNotMatch(mail.text, /Hinweis:/);
    for (const article of project.articles) {
        const line = mail.text.split('\n').find((text) => text.includes(`${article.name} (${article.artikelNummer})`));
        assert.ok(line, `a line for ${article.name}`);
        assert.ok(line.endsWith(`: ${pageFigures.lines[article.index]} ${currency}`), line);
    }
}

for (const encoding of ['utf-8', 'windows-1252']) {
    describe(`an order from a ${encoding} page, sent with mail()`, () => {
        const customer =
            encoding === 'utf-8'
                ? { name: 'Erika Mustermann', email: 'erika@example.com', engraving: 'Für Oma', note: '<script>alert(1)</script>\n<img src=x onerror=alert(2)>' }
                : { name: 'Jürgen Weiß-Größe', email: 'juergen@example.com', engraving: 'Grüße – 5 €', note: 'Häkchen ✔ und Ж außerhalb der Codepage\nZweite Zeile' };
        let shop;
        let mails;
        let pageFigures;
        let pageErrors;

        before(async () => {
            shop = await suite.site.exportShop({ encoding });
            const before = await mailCount(suite.site.mailDir);
            const { page, errors, code } = await openShop(shop);
            await fillOrder(page, customer);
            pageFigures = await figuresShown(page, shop.project);
            await sendOrder(page, code);
            pageErrors = errors;
            await page.close();
            mails = (await waitForMails(suite.site.mailDir, before + 2)).slice(before);
        });

        test('reaches the allowed recipients with the subject and a reply address', () => {
            const { shopMail } = splitMails(mails, customer.email);
            // The customer's pick in the list "admin2" takes the third place.
            assert.deepEqual(
                shopMail.to.split(',').map((address) => address.trim()).sort(),
                ['bestellung@example.com', 'lager@example.com', 'service@example.com'],
            );
            assert.match(shopMail.subject, /^Bestellung \d{4}-\d{5} – /);
            assert.equal(shopMail.subject.replace(/^Bestellung \d{4}-\d{5} – /, ''), shop.project.settings.edtBetreff);
            assert.equal(shopMail.reply_to, customer.email);
            assert.match(shopMail.from, /bestellung@example\.com/);
            assert.deepEqual(pageErrors, []);
        });

        test('lists every ordered line and the totals the page showed', () => {
            const { shopMail } = splitMails(mails, customer.email);
            checkOrderLines(shopMail, shop.project, pageFigures, shop.project.settings.edtWaehrung);
            assert.match(shopMail.text, /Farbe: Rot \(\+2,50 €\)/);
            assert.ok(shopMail.text.includes(`Gravur: ${customer.engraving}`));
        });

        test("carries the customer's fields, the mail text and the sender's IP", () => {
            const { shopMail } = splitMails(mails, customer.email);
            // Each value set apart under its field's name.
            for (const line of [`kundenname:\n    ${customer.name}\n`, `email:\n    ${customer.email}\n`, `hinweis:\n    ${customer.note.replaceAll('\n', '\n    ')}\n`])
                assert.ok(shopMail.text.includes(line), line);
            assert.ok(shopMail.text.includes(`Guten Tag ${customer.name},\nvielen Dank für Ihre Bestellung – Ihr Teeladen.`));
            assert.match(shopMail.text, /IP-Adresse: 127\.0\.0\.1/);
            // The HTML body shows what the customer typed as text.
            assert.doesNotMatch(shopMail.html, /<script|<img/);
            assert.ok(shopMail.html.includes(customer.name));
        });

        test('carries the uploaded file', () => {
            const { shopMail } = splitMails(mails, customer.email);
            assert.deepEqual(
                shopMail.attachments.map(({ filename, content }) => [filename, Buffer.from(content, 'base64').toString()]),
                [[attachment.name, attachment.buffer.toString()]],
            );
        });

        test('sends the customer a copy without internal data', () => {
            const { copy } = splitMails(mails, customer.email);
            assert.equal(copy.to.trim(), customer.email);
            checkOrderLines(copy, shop.project, pageFigures, shop.project.settings.edtWaehrung);
            assert.doesNotMatch(copy.text, /127\.0\.0\.1|IP-Adresse|Browser/);
            assert.deepEqual(copy.attachments, []);
        });
    });
}

describe('an order sent over SMTP', () => {
    test('reaches the local SMTP server with the same order', async () => {
        const shop = await suite.site.exportShop();
        const port = await suite.site.startSmtpSink();
        await shop.configure([
            ["'versand' => 'mail'", "'versand' => 'smtp'"],
            ["'host' => ''", "'host' => '127.0.0.1'"],
            ["'port' => 587", `'port' => ${port}`],
            ["'verschluesselung' => 'tls'", "'verschluesselung' => ''"],
        ]);
        const mailBefore = await mailCount(suite.site.mailDir);
        const customer = { name: 'Erika Mustermann', email: 'erika@example.com', engraving: 'Für Oma', note: 'bitte klingeln' };
        const { page, code } = await openShop(shop);
        await fillOrder(page, customer);
        const pageFigures = await figuresShown(page, shop.project);
        await sendOrder(page, code);
        await page.close();

        const { shopMail, copy } = splitMails(await waitForMails(suite.site.smtpDir, 2), customer.email);
        assert.deepEqual(shopMail.envelope_to.sort(), ['bestellung@example.com', 'lager@example.com', 'service@example.com']);
        assert.deepEqual(copy.envelope_to, [customer.email]);
        checkOrderLines(shopMail, shop.project, pageFigures, shop.project.settings.edtWaehrung);
        assert.equal(shopMail.attachments[0].filename, attachment.name);
        assert.equal(await mailCount(suite.site.mailDir), mailBefore, 'nothing went through mail()');
    });
});
