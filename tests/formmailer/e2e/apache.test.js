// The exported package once under Apache with mod_php, as a shop's host
// runs it: the shipped .htaccess files honoured, the database, the data
// folder, the log and the configuration unreachable, an order taken.

import { spawn } from 'node:child_process';
import { chmod, readFile, readdir, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { join } from 'node:path';

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { storeState } from './orders.js';
import { startSite, waitForMails } from './server.js';

const MODULES = '/usr/lib/apache2/modules';
let site;
let apache;
let origin;
let shop;
let errorLog;

async function freePort() {
    const probe = createServer();
    await new Promise((done) => probe.listen(0, '127.0.0.1', done));
    const { port } = probe.address();
    await new Promise((done) => probe.close(done));
    return port;
}

before(async () => {
    site = await startSite();
    shop = await site.exportShop({ chkCaptcha: '0' });
    // An order first, through php -S, so that the store and its files exist.
    const hidden = [...(await readFile(join(site.site, new URL(shop.url).pathname), 'utf8'))
        .matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)].map((m) => [m[1], m[2]]);
    shop.orderBody = (name) => new URLSearchParams([...hidden, ['b_anz0', '1'], ['kundenname', name], ['email', 'kunde@example.com']]);
    const first = await fetch(shop.scriptUrl, { method: 'POST', body: shop.orderBody('Vorab'), redirect: 'manual' });
    assert.equal(first.status, 303);

    const root = join(site.site, '..');
    const port = await freePort();
    origin = `http://127.0.0.1:${port}`;
    errorLog = join(root, 'apache-error.log');
    const capture = new URL('../support/capture_mail.sh', import.meta.url).pathname;
    const asRoot = process.getuid() === 0;
    const conf = join(root, 'apache.conf');
    await writeFile(conf, [
        ...['mpm_prefork', 'authz_core', 'alias', 'dir', 'mime'].map((name) => `LoadModule ${name}_module ${MODULES}/mod_${name}.so`),
        `LoadModule php_module ${MODULES}/libphp8.2.so`,
        `ServerRoot ${root}`,
        'ServerName 127.0.0.1',
        `Listen 127.0.0.1:${port}`,
        `PidFile ${join(root, 'apache.pid')}`,
        `ErrorLog ${errorLog}`,
        `Mutex file:${root} default`,
        ...(asRoot ? ['User www-data', 'Group www-data'] : []),
        `DocumentRoot ${site.site}`,
        `<Directory ${site.site}>`,
        '    AllowOverride All',
        '    Require all granted',
        '</Directory>',
        'TypesConfig /etc/mime.types',
        'DirectoryIndex index.php index.html',
        '<FilesMatch "\\.php$">',
        '    SetHandler application/x-httpd-php',
        '</FilesMatch>',
        `php_admin_value sendmail_path "${capture} ${site.mailDir}"`,
        'php_admin_value display_errors stderr',
        'StartServers 2',
        '',
    ].join('\n'));
    // Apache's children run as www-data: they must reach the site, write the store and the mail.
    if (asRoot) {
        for (const dir of [root, site.site, site.mailDir]) await chmod(dir, 0o777);
        const { execFile } = await import('node:child_process');
        await new Promise((done, fail) => execFile('chmod', ['-R', 'a+rwX', site.site], (error) => (error ? fail(error) : done())));
    }
    apache = spawn('/usr/sbin/apache2', ['-f', conf, '-DFOREGROUND'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    let output = '';
    apache.stderr.on('data', (chunk) => (output += chunk));
    const end = Date.now() + 15000;
    for (;;) {
        try {
            if ((await fetch(`${origin}/danke.html`)).ok) break;
        } catch {
            if (Date.now() > end || apache.exitCode !== null) throw new Error(`Apache did not start: ${output} ${await readFile(errorLog, 'utf8').catch(() => '')}`);
            await new Promise((done) => setTimeout(done, 100));
        }
    }
});

after(async () => {
    if (apache && apache.exitCode === null) {
        const exited = new Promise((done) => apache.once('exit', done));
        process.kill(-apache.pid, 'SIGTERM');
        await exited;
    }
    await site?.close();
});

test('the stored data and the settings cannot be fetched', async () => {
    const base = `${origin}${new URL(shop.scriptUrl).pathname.replace(/formmail\.php$/, '')}`;
    const dataFolder = (await readdir(shop.packageDir)).find((name) => name.startsWith('daten-'));
    const files = await readdir(join(shop.packageDir, dataFolder));
    assert.ok(files.includes('bestellungen.sqlite'), 'the order store is in the data folder');
    const paths = ['formmail-config.php', 'LIESMICH.txt', 'lib/orders.php', 'lib/', `${dataFolder}/`,
        ...files.map((name) => `${dataFolder}/${name}`)];
    for (const path of paths) {
        const response = await fetch(base + path, { redirect: 'manual' });
        const body = await response.text();
        assert.ok(response.status >= 400, `${path} answered ${response.status}`);
        assert.doesNotMatch(body, /SQLite format|'datenbank'|ordivo_orders/, path);
    }
    const book = await fetch(`${base}bestellungen.php`);
    assert.equal(book.status, 403, 'the order book is there, locked without a password');
});

test('an order goes through', async () => {
    const before = (await storeState(shop)).orders.length;
    const script = `${origin}${new URL(shop.scriptUrl).pathname}`;
    const response = await fetch(script, { method: 'POST', body: shop.orderBody('Über Apache'), redirect: 'manual' });
    const location = response.headers.get('location') ?? '';
    assert.equal(response.status, 303, `${await response.text()} ${await readFile(errorLog, 'utf8').catch(() => '')}`);
    const number = new URL(location).searchParams.get('bestellung');
    assert.match(number, /^\d{4}-00002$/);
    assert.equal((await storeState(shop)).orders.length, before + 1);
    const mails = await waitForMails(site.mailDir, 2);
    assert.ok(mails.some((mail) => mail.subject.startsWith(`Bestellung ${number}`)));
});
