// A bounded load run of the form-mailer: ORDERS orders posted to php -S (with
// PHP_CLI_SERVER_WORKERS workers) by at most CLIENTS parallel clients, captcha
// off, mail captured through sendmail_path; once with the order store on
// SQLite and once on a MariaDB server started for the run. Beside each, in
// the same run and the same way, the floor: a script that reads the post,
// inserts one row and calls mail() once. Then the same runs with the mail
// transport refusing during the first half, the waiting mails sent by the
// cron action afterwards. Checks that every order is stored once and every
// mail sent once. Run through bench/formmailer_load.sh, which names the build.

import { execFile, spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { setSetting, storeState } from '../tests/formmailer/e2e/orders.js';
import { mailsIn, startSite } from '../tests/formmailer/e2e/server.js';

const ORDERS = Number(process.env.ORDERS ?? 1000);
const CLIENTS = Math.min(4, Number(process.env.CLIENTS ?? 4));
const WORKERS = Number(process.env.PHP_WORKERS ?? 4);
const php = process.env.ORDIVO_PHP ?? 'php';
const run = promisify(execFile);
const CRON_KEY = 'lastlauf-schluessel';

// The hidden inputs of the exported page: what every order carries.
function hiddenInputs(page) {
    const fields = [];
    for (const match of page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)) fields.push([match[1], match[2]]);
    return fields;
}

// A MariaDB server of the run's own, with new databases for each run.
async function startMariaDb() {
    const server = spawn(php, [new URL('../tests/formmailer/support/mariadb_server.php', import.meta.url).pathname],
        { stdio: ['pipe', 'pipe', 'inherit'] });
    const line = await new Promise((done, fail) => {
        let text = '';
        server.stdout.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) done(text);
        });
        server.once('exit', (code) => fail(new Error(`the MariaDB server ended with ${code}`)));
    });
    let stopping = false;
    return {
        databases: JSON.parse(line),
        exited: new Promise((done) => server.once('exit', (code) => !stopping && done(code))),
        async stop() {
            stopping = true;
            const exited = new Promise((done) => server.once('exit', done));
            server.stdin.end();
            await exited;
        },
    };
}

// Posts ORDERS bodies with CLIENTS clients; `halfway` runs once half are posted.
async function post(url, body, halfway) {
    let next = 0;
    let done = 0;
    const failures = [];
    const client = async () => {
        for (let number = next++; number < ORDERS; number = next++) {
            const response = await fetch(url, { method: 'POST', body: body(number), redirect: 'manual' });
            await response.arrayBuffer();
            if (response.status !== 303) failures.push(`${number}: ${response.status}`);
            if (++done === ORDERS / 2 && halfway) await halfway();
        }
    };
    const start = process.hrtime.bigint();
    await Promise.all(Array.from({ length: CLIENTS }, client));
    return { seconds: Number(process.hrtime.bigint() - start) / 1e9, failures };
}

// Every order of the run exactly once among the mails (by the customer's name).
function countOnce(mails, pattern) {
    const seen = new Map();
    for (const mail of mails) {
        const number = pattern.exec(mail.text ?? '')?.[1];
        seen.set(number, (seen.get(number) ?? 0) + 1);
    }
    const lost = Array.from({ length: ORDERS }, (_, n) => String(n)).filter((n) => !seen.has(n));
    const doubled = [...seen].filter(([, count]) => count > 1).map(([n]) => n);
    return { lost: lost.length, doubled: doubled.length };
}

let runs = 0;
async function oneRun(site, label, database, { failFirstHalf }) {
    const n = ++runs;
    const shop = await site.exportShop({ chkCaptcha: '0', chkAbsender: '0', ip_informationen: '0' });
    await shop.configure([["'sendungen_pro_stunde' => 10", "'sendungen_pro_stunde' => 0"]]);
    await setSetting(shop, 'outbox_schluessel', `'${CRON_KEY}'`);
    const floorDir = join(site.site, `floor${n}`);
    await mkdir(floorDir);
    let floorDb;
    if (database) {
        await setSetting(shop, 'datenbank', `['dsn' => '${database.dsn}', 'benutzer' => '${database.user}', 'passwort' => '${database.password}']`);
        floorDb = { dsn: database.floor, user: database.user, password: database.password };
    } else {
        floorDb = { dsn: `sqlite:${join(floorDir, 'floor.sqlite')}`, user: null, password: null };
    }
    await writeFile(join(floorDir, 'formmailer_floor.json'), JSON.stringify(floorDb));
    await copyFile(new URL('formmailer_floor.php', import.meta.url), join(floorDir, 'index.php'));
    const sqlite = floorDb.dsn.startsWith('sqlite:');
    await run(php, ['-r', `$p = new PDO($argv[1], $argv[2] ?: null, $argv[3] ?: null);
        ${sqlite ? "$p->exec('PRAGMA journal_mode = WAL');" : ''}
        $p->exec('CREATE TABLE floor_orders (id ${sqlite ? 'INTEGER PRIMARY KEY AUTOINCREMENT' : 'BIGINT AUTO_INCREMENT PRIMARY KEY'}, body TEXT)');`,
    floorDb.dsn, floorDb.user ?? '', floorDb.password ?? '']);

    const hidden = hiddenInputs(await readFile(join(site.site, new URL(shop.url).pathname), 'utf8'));
    const orderBody = (number) => new URLSearchParams([...hidden, ['bestell_token', randomBytes(16).toString('hex')],
        ['b_anz0', '2'], ['b_anz1', '1'], ['kundenname', `Bestellung ${number}`], ['email', 'kunde@example.com']]);

    const lines = [`${label}${failFirstHalf ? ', mail transport refusing during the first half' : ''}:`];
    let floor;
    if (!failFirstHalf) {
        const before = (await mailsIn(site.mailDir)).length;
        floor = await post(`${site.origin}/floor${n}/`, orderBody);
        const mails = (await mailsIn(site.mailDir)).slice(before);
        const rows = await run(php, ['-r', '$p = new PDO($argv[1], $argv[2] ?: null, $argv[3] ?: null); echo $p->query("SELECT COUNT(*) FROM floor_orders")->fetchColumn();',
            floorDb.dsn, floorDb.user ?? '', floorDb.password ?? '']);
        const { lost, doubled } = countOnce(mails, /\[kundenname\] => Bestellung (\d+)/);
        lines.push(`  floor:        ${(ORDERS / floor.seconds).toFixed(1)} orders/s (${floor.seconds.toFixed(2)} s), rows ${rows.stdout}, mails ${mails.length}, lost/doubled ${lost}/${doubled}, refused ${floor.failures.length}`);
    }

    const before = (await mailsIn(site.mailDir)).length;
    const down = join(site.mailDir, 'down');
    if (failFirstHalf) await writeFile(down, '');
    const result = await post(shop.scriptUrl, orderBody, failFirstHalf ? () => rm(down, { force: true }) : null);
    let drain = '';
    if (failFirstHalf) {
        // The failed mails wait their first pause; the cron job comes later.
        const waitingAfterRun = (await storeState(shop)).outbox.filter((mail) => mail.state !== 'gesendet').length;
        await storeState(shop, 3600);
        const start = process.hrtime.bigint();
        let calls = 0;
        for (;;) {
            calls++;
            const text = await (await fetch(`${shop.scriptUrl}?action=outbox&key=${CRON_KEY}`)).text();
            if (/wartend: 0\n/.test(text) || calls > 10 * ORDERS) break;
        }
        drain = `, ${waitingAfterRun} mails waiting after the run, sent by ${calls} cron calls in ${(Number(process.hrtime.bigint() - start) / 1e9).toFixed(2)} s`;
    }
    const mails = (await mailsIn(site.mailDir)).slice(before);
    const state = await storeState(shop);
    const numbers = new Set(state.orders.map((order) => order.number));
    const { lost, doubled } = countOnce(mails, /kundenname:\s+Bestellung (\d+)/);
    const unsent = state.outbox.filter((mail) => mail.state !== 'gesendet').length;
    lines.push(`  form-mailer:  ${(ORDERS / result.seconds).toFixed(1)} orders/s (${result.seconds.toFixed(2)} s), stored ${state.orders.length} (${numbers.size} numbers), mails ${mails.length}, unsent ${unsent}, lost/doubled ${lost}/${doubled}, refused ${result.failures.length}${drain}`);
    if (floor) lines.push(`  ratio form-mailer / floor: ${(floor.seconds / result.seconds).toFixed(2)} (goal ≥ 0.5)`);
    console.log(lines.join('\n'));
    const bad = result.failures.length || lost || doubled || unsent || mails.length !== ORDERS || state.orders.length !== ORDERS || numbers.size !== ORDERS;
    return !bad;
}

const site = await startSite({ workers: WORKERS });
let mariadb;
let ok = true;
try {
    console.log(`orders per run: ${ORDERS} by ${CLIENTS} clients, php -S with ${WORKERS} workers`);
    mariadb = await startMariaDb();
    mariadb.exited.then((code) => console.log(`the MariaDB server ended early (${code})`));
    const maria = (i) => ({ dsn: mariadb.databases[`dsn${i}`], floor: mariadb.databases[`floor${i}`], user: mariadb.databases.user, password: mariadb.databases.password });
    // RUNS picks some of the four runs, e.g. RUNS=mariadb,sqlite-fail.
    const wanted = (process.env.RUNS ?? 'sqlite,mariadb,sqlite-fail,mariadb-fail').split(',');
    for (const name of wanted) {
        const onMariaDb = name.startsWith('mariadb');
        const failFirstHalf = name.endsWith('-fail');
        ok = (await oneRun(site, onMariaDb ? 'MariaDB' : 'SQLite', onMariaDb ? maria(failFirstHalf ? 2 : 1) : null, { failFirstHalf })) && ok;
    }
} finally {
    await mariadb?.stop();
    await site.close();
}
process.exitCode = ok ? 0 : 1;
