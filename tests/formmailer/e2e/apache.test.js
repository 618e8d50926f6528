// The package under Apache with mod_php, as small hosts run it, once for
// each way a host treats the package's .htaccess: honoured (AllowOverride
// All), ignored (None), and honoured without access rules (FileInfo). In each
// the script must answer, nothing of the data folder or of a settings backup
// may be listed or served, and an order must arrive.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, readdir, readFile } from 'node:fs/promises';
import { basename, join } from 'node:path';

import { storeState } from './orders.js';
import { siteSuite, waitForMails } from './server.js';

// The hidden inputs of the exported page: what every order carries.
function hiddenInputs(page) {
    return [...page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)].map((match) => [match[1], match[2]]);
}

async function orderForm(site, shop, customer) {
    const page = await readFile(join(site.site, basename(new URL(shop.url).pathname)), 'utf8');
    return new URLSearchParams([...hiddenInputs(page), ['b_anz0', '2'], ['kundenname', customer], ['email', 'kunde@example.com']]);
}

const status = async (url) => (await fetch(url, { redirect: 'manual' })).status;

for (const allowOverride of ['All', 'None', 'FileInfo']) {
    describe(`Apache with AllowOverride ${allowOverride}`, () => {
        const suite = siteSuite({ apache: allowOverride });
        const noCaptcha = { chkCaptcha: '0', chkAbsender: '0' };

        test('answers the captcha and the link test, never a 500', async () => {
            const shop = await suite.site.exportShop(noCaptcha);
            const image = await fetch(`${shop.scriptUrl}?action=captcha&id=7&token=${'ab'.repeat(16)}`);
            assert.equal(image.status, 200, suite.site.serverLog());
            assert.equal(image.headers.get('content-type'), 'image/png');
            const check = await fetch(`${shop.scriptUrl}?action=checkurl`);
            assert.equal(check.status, 200);
            const text = await check.text();
            assert.match(text, /Datenordner „daten-[0-9a-f]+“: beschreibbar/);
            assert.doesNotMatch(text, /PHP 8|Der Server liefert den Datenordner|Der Server liefert das Protokoll/);
        });

        test('lists and serves nothing of the data folder or the settings', async () => {
            const shop = await suite.site.exportShop(noCaptcha);
            const base = shop.scriptUrl.replace(/formmail\.php$/, '');
            // Something stored first: a captcha code and a log line.
            await fetch(`${shop.scriptUrl}?action=captcha&id=7&token=${'cd'.repeat(16)}`);
            await fetch(`${shop.scriptUrl}?action=unbekannt`);
            const data = basename(await shop.dataDir());
            // Every file and folder below it, by the path a stranger would have to guess.
            const stored = [];
            const dataDir = await shop.dataDir();
            for (const entry of await readdir(dataDir, { recursive: true, withFileTypes: true })) {
                const path = join(entry.parentPath ?? entry.path, entry.name).slice(dataDir.length + 1);
                stored.push(entry.isDirectory() ? `${path}/` : path);
            }
            assert.ok(stored.includes('formmail-log.php') && stored.includes('captcha/'), stored.join(' '));
            for (const path of ['', `${data}/`, ...stored.map((file) => `${data}/${file}`), 'lib/', 'captcha/', 'fonts/', 'PHPMailer/']) {
                const answer = await fetch(base + path, { redirect: 'manual' });
                const body = await answer.text();
                assert.notEqual(answer.status, 200, `${path} answered 200: ${body.slice(0, 200)}`);
                assert.doesNotMatch(body, /daten-|Index of|passwort|RuntimeException/, path);
            }
            // The settings and the code are denied, or run as PHP and show nothing.
            for (const path of ['formmail-config.php', 'formmail-daten.php', 'lib/handler.php']) {
                const answer = await fetch(base + path, { redirect: 'manual' });
                const body = await answer.text();
                assert.ok(answer.status === 404 || body === '', `${path}: ${answer.status} ${body}`);
            }
        });

        test('a settings backup is never served once the script has run', async () => {
            const shop = await suite.site.exportShop(noCaptcha);
            const base = shop.scriptUrl.replace(/formmail\.php$/, '');
            for (const name of ['formmail-config.php~', 'formmail-config.php.bak'])
                await copyFile(join(shop.packageDir, 'formmail-config.php'), join(shop.packageDir, name));
            // Where .htaccess is honoured, not even before.
            if (allowOverride !== 'None') assert.equal(await status(`${base}formmail-config.php~`), 404);
            await fetch(`${shop.scriptUrl}?action=captcha&id=7&token=${'ef'.repeat(16)}`);
            for (const name of ['formmail-config.php~', 'formmail-config.php.bak']) assert.notEqual(await status(base + name), 200, name);
        });

        test('takes an order', async () => {
            const shop = await suite.site.exportShop(noCaptcha);
            const before = (await readdir(suite.site.mailDir)).length;
            const response = await fetch(shop.scriptUrl, { method: 'POST', body: await orderForm(suite.site, shop, `Apache ${allowOverride}`), redirect: 'manual' });
            assert.equal(response.status, 303, `${await response.text()}\n${await suite.site.phpErrors()}`);
            const mails = await waitForMails(suite.site.mailDir, before + 1);
            assert.ok(mails.some((mail) => mail.text.includes(`Apache ${allowOverride}`)));
        });

        test('keeps the stored orders, their files and the database out of reach', async () => {
            const shop = await suite.site.exportShop(noCaptcha);
            const base = shop.scriptUrl.replace(/formmail\.php$/, '');
            const response = await fetch(shop.scriptUrl, { method: 'POST', body: await orderForm(suite.site, shop, 'Gespeichert'), redirect: 'manual' });
            assert.match(response.headers.get('location') ?? '', /bestellung=\d{4}-00001$/, suite.site.serverLog());
            assert.equal((await storeState(shop)).orders.length, 1);
            const data = basename(await shop.dataDir());
            const database = `${base}${data}/bestellungen.sqlite`;
            const book = await fetch(`${base}bestellungen.php`);
            assert.equal(book.status, 403, 'the order book answers, locked without a password');
            if (allowOverride === 'None') {
                // Where the host ignores .htaccess, only the folder's random name hides it: the link test says so.
                const check = await (await fetch(`${shop.scriptUrl}?action=checkurl`)).text();
                assert.match(check, /Der Server liefert die Bestelldatenbank aus/);
                return;
            }
            for (const url of [database, `${base}${data}/dateien/`, `${base}${data}/bestellungen.sqlite-wal`]) {
                const answer = await fetch(url, { redirect: 'manual' });
                assert.notEqual(answer.status, 200, url);
                assert.doesNotMatch(await answer.text(), /SQLite format/, url);
            }
            assert.doesNotMatch(await (await fetch(`${shop.scriptUrl}?action=checkurl`)).text(), /liefert die Bestelldatenbank/);
        });

        if (allowOverride === 'All') {
            test('a folder PHP cannot write: the link test names the fix, every order a 503 and a log line', async () => {
                // Uploaded by FTP as another user: the package is root's, PHP runs as www-data.
                const shop = await suite.site.exportShop(noCaptcha, { writable: false });
                const check = await (await fetch(`${shop.scriptUrl}?action=checkurl`)).text();
                assert.match(check, /ist für PHP nicht beschreibbar[^<]*Rechte 775 setzen/);
                for (const customer of ['Erste', 'Zweite']) {
                    const response = await fetch(shop.scriptUrl, { method: 'POST', body: await orderForm(suite.site, shop, customer), redirect: 'manual' });
                    assert.equal(response.status, 503);
                    assert.match(await response.text(), /kann gerade nicht angenommen werden/);
                }
                const lines = (await suite.site.phpErrors()).split('\n').filter((line) => / 503 data store failed: /.test(line));
                assert.equal(lines.length, 2, await suite.site.phpErrors());
            });
        }
    });
}
