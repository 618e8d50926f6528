// The owner's order book in headless Chromium: bestellungen.php of an
// exported package under php -S, with orders stored into its store first.

import { readFile } from 'node:fs/promises';

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { passwordHash, seedOrders, setSetting } from './orders.js';
import { siteSuite, waitForMails } from './server.js';

const suite = siteSuite();
const PASSWORD = 'Apfel-Birne 42';

// A shop whose configuration holds the password's hash and whose store holds
// COUNT orders.
async function shopWithOrders(count) {
    const shop = await suite.site.exportShop({ chkCaptcha: '0' });
    await setSetting(shop, 'passwort_hash', `'${await passwordHash(PASSWORD)}'`);
    await seedOrders(shop, count);
    return { ...shop, book: shop.scriptUrl.replace(/formmail\.php$/, 'bestellungen.php') };
}

// The rows of a CSV text with ";" between values and '"' around them.
function parseCsv(text) {
    const rows = [[]];
    let value = '';
    let quoted = false;
    for (let i = 0; i < text.length; i++) {
        const c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') value += text[++i];
            else if (c === '"') quoted = false;
            else value += c;
        } else if (c === '"') quoted = true;
        else if (c === ';') rows.at(-1).push(value), (value = '');
        else if (c === '\n') rows.at(-1).push(value), (value = ''), rows.push([]);
        else value += c;
    }
    if (rows.at(-1).length === 0 && value === '') rows.pop();
    else rows.at(-1).push(value);
    return rows;
}

async function login(page, book, password) {
    await page.goto(book);
    await page.fill('#passwort', password);
    await Promise.all([page.waitForLoadState(), page.click('button:has-text("Anmelden")')]);
}

describe('the order book', () => {
    let shop;
    let page;
    const listRows = () => page.locator('tbody tr');

    before(async () => {
        shop = await shopWithOrders(55);
        page = await suite.browser.newPage();
        page.on('dialog', (dialog) => dialog.accept());
    });

    test('shows nothing without login', async () => {
        for (const query of ['', '?csv=1', '?id=1', '?id=1&datei=1']) {
            const response = await fetch(shop.book + query);
            const body = await response.text();
            assert.match(body, /type="password"/, query);
            assert.doesNotMatch(body, /Kunde|Anna|PDF/, query);
        }
        const change = await fetch(shop.book, { method: 'POST', body: new URLSearchParams({ aktion: 'loeschen', id: '1' }) });
        assert.equal(change.status, 403);
    });

    test('refuses a wrong password', async () => {
        await login(page, shop.book, 'falsch');
        assert.equal(await page.locator('[role="alert"]').textContent(), 'Das Passwort ist falsch.');
        const cookie = (await page.context().cookies()).find((c) => c.name === 'ordivo_bestellbuch');
        assert.equal(cookie.httpOnly, true);
        assert.equal(cookie.sameSite, 'Strict');
    });

    test('lists the orders newest first, 50 a page, values escaped', async () => {
        await login(page, shop.book, PASSWORD);
        assert.equal(await page.locator('h1').textContent(), 'Bestellbuch');
        assert.equal(await listRows().count(), 50);
        assert.match(await listRows().first().textContent(), /Kunde 55/);
        await page.click('a:has-text("weiter")');
        assert.equal(await listRows().count(), 5);
        assert.match(await listRows().last().textContent(), /Anna <b>Fett<\/b>/);
        assert.equal(await page.locator('tbody b').count(), 0);
    });

    test('searches and filters', async () => {
        await page.fill('#suche', 'KUNDE7@');
        await page.click('button:has-text("Anzeigen")');
        assert.equal(await listRows().count(), 1);
        assert.match(await listRows().textContent(), /kunde7@example\.com/);
        await page.fill('#suche', '');
        await page.selectOption('#status', 'erledigt');
        await page.click('button:has-text("Anzeigen")');
        assert.equal(await page.locator('text=Keine Bestellungen.').count(), 1);
    });

    test('shows an order and hands out its file as a download', async () => {
        await page.goto(`${shop.book}?suche=Anna`);
        await page.click('tbody a');
        assert.match(await page.locator('h1').textContent(), /^Bestellung \d{4}-00001$/);
        assert.match(await page.textContent('body'), /kunde1@example\.com/);
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('a:has-text("lieferschein.pdf")')]);
        assert.equal(download.suggestedFilename(), 'lieferschein.pdf');
        assert.equal(await readFile(await download.path(), 'utf8'), '%PDF-1.4 Lieferschein\n');
    });

    test('marks an order done and sends its mail again', async () => {
        await page.click('button:has-text("Als erledigt markieren")');
        assert.match(await page.textContent('dl'), /erledigt/);
        await page.click('button:has-text("Mail erneut senden")');
        assert.match(await page.locator('[role="status"]').textContent(), /erneut gesendet/);
        const mails = await waitForMails(suite.site.mailDir, 1);
        assert.equal(mails.length, 1);
        assert.match(mails[0].subject, /^Bestellung \d{4}-00001 – Test$/);
        await page.goto(`${shop.book}?status=erledigt`);
        assert.equal(await listRows().count(), 1);
    });

    test('exports the orders in view as CSV for a spreadsheet', async () => {
        await page.goto(`${shop.book}?suche=kunde`);
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('a:has-text("CSV")')]);
        const bytes = await readFile(await download.path());
        assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
        const [head, ...rows] = parseCsv(bytes.subarray(3).toString('utf8'));
        const column = (name) => rows.map((row) => row[head.indexOf(name)]);
        assert.equal(rows.length, 55);
        const sum = column('Summe').reduce((total, value) => total + Number(value.replace(',', '.')), 0);
        assert.equal(sum, (2.5 * 55 * 56) / 2);
        assert.ok(column('Optionen').includes('Gravur: =1+1'), 'text after a caption stays as it is');
        assert.ok(column('Einzelpreis').every((value) => value === '2,50'));
    });

    test('refuses a change without the form token', async () => {
        await page.goto(`${shop.book}?suche=Kunde%203`);
        const id = new URL(await page.locator('tbody a').first().getAttribute('href'), shop.book).searchParams.get('id');
        const forged = await page.request.post(shop.book, { form: { aktion: 'loeschen', id } });
        assert.equal(forged.status(), 403);
        const still = await page.goto(`${shop.book}?id=${id}`);
        assert.equal(still.status(), 200);
    });

    test('deletes an order after asking', async () => {
        await page.goto(`${shop.book}?suche=Kunde%203`);
        await page.click('tbody a >> nth=0');
        const url = page.url();
        await page.click('a:has-text("löschen")');
        assert.match(await page.locator('h1').textContent(), /löschen\?$/);
        await page.click('button:has-text("Endgültig löschen")');
        assert.equal((await page.goto(url)).status(), 404);
        await page.goto(shop.book);
        assert.match(await page.textContent('body'), /54 Bestellungen/);
    });

    test('logs out', async () => {
        await page.click('button:has-text("Abmelden")');
        await page.goto(`${shop.book}?csv=1`);
        assert.equal(await page.locator('#passwort').count(), 1);
    });
});

test('five wrong passwords pause the login for 15 minutes', async () => {
    const shop = await shopWithOrders(1);
    const page = await suite.browser.newPage();
    for (let n = 0; n < 5; n++) await login(page, shop.book, `falsch ${n}`);
    await login(page, shop.book, PASSWORD);
    assert.match(await page.locator('[role="alert"]').textContent(), /15 Minuten/);
    assert.equal(await page.locator('#suche').count(), 0);
    assert.match(await shop.log(), /logins paused/);
});
