// A bounded load run of the form-mailer: ORDERS orders posted to php -S (with
// PHP_CLI_SERVER_WORKERS workers) by at most CLIENTS parallel clients, captcha
// off, mail captured through sendmail_path. Reports sends per second and
// checks that every order arrived exactly once. Run through
// bench/formmailer_load.sh, which names the build.

import { readFile } from 'node:fs/promises';

import { mailsIn, startSite, waitForMails } from '../tests/formmailer/e2e/server.js';

const ORDERS = Number(process.env.ORDERS ?? 1000);
const CLIENTS = Math.min(4, Number(process.env.CLIENTS ?? 4));
const WORKERS = Number(process.env.PHP_WORKERS ?? 4);

// The hidden inputs of the exported page: what every order carries.
function hiddenInputs(page) {
    const fields = [];
    for (const match of page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)) fields.push([match[1], match[2]]);
    return fields;
}

const site = await startSite({ workers: WORKERS });
try {
    const shop = await site.exportShop({ chkCaptcha: '0', chkAbsender: '0', ip_informationen: '0' });
    await shop.configure([
        ["'sendungen_pro_stunde' => 10", "'sendungen_pro_stunde' => 0"],
    ]);
    const hidden = hiddenInputs(await readFile(new URL(shop.url).pathname.replace(/^/, site.site), 'utf8'));
    const orderBody = (number) =>
        new URLSearchParams([...hidden, ['b_anz0', '2'], ['b_anz1', '1'], ['b_opt1_2', 'Rot#2.50'], ['kundenname', `Bestellung ${number}`], ['email', 'kunde@example.com']]);

    let next = 0;
    const failures = [];
    const client = async () => {
        for (let number = next++; number < ORDERS; number = next++) {
            const response = await fetch(shop.scriptUrl, { method: 'POST', body: orderBody(number), redirect: 'manual' });
            await response.arrayBuffer();
            if (response.status !== 303) failures.push(`${number}: ${response.status}`);
        }
    };
    const start = process.hrtime.bigint();
    await Promise.all(Array.from({ length: CLIENTS }, client));
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;

    const mails = failures.length ? await mailsIn(site.mailDir) : await waitForMails(site.mailDir, ORDERS);
    const seen = new Map();
    for (const mail of mails) {
        const number = /kundenname: Bestellung (\d+)/.exec(mail.text)?.[1];
        seen.set(number, (seen.get(number) ?? 0) + 1);
    }
    const lost = Array.from({ length: ORDERS }, (_, n) => String(n)).filter((n) => !seen.has(n));
    const doubled = [...seen].filter(([, count]) => count > 1).map(([n]) => n);

    console.log(`orders posted:          ${ORDERS} by ${CLIENTS} clients, php -S with ${WORKERS} workers`);
    console.log(`time:                   ${seconds.toFixed(2)} s`);
    console.log(`sends per second:       ${(ORDERS / seconds).toFixed(1)}`);
    console.log(`mails captured:         ${mails.length}`);
    console.log(`refused or failed:      ${failures.length}${failures.length ? ` (${failures.slice(0, 5).join(', ')})` : ''}`);
    console.log(`lost / doubled orders:  ${lost.length} / ${doubled.length}`);
    process.exitCode = failures.length || lost.length || doubled.length || mails.length !== ORDERS ? 1 : 0;
} finally {
    await site.close();
}
