// The form-mailer's server CPU time per order against a floor: a bare script
// that only calls mail() once, posted in interleaved rounds to the same php -S
// (PHP_CLI_SERVER_WORKERS workers) by at most CLIENTS parallel clients, so
// that both see the same machine. Captcha off, mail captured through
// sendmail_path. Run through bench/formmailer_load.sh, which names the build.

import { readFile, readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import { startSite } from '../tests/formmailer/e2e/server.js';

const CLIENTS = Math.min(4, Number(process.env.CLIENTS ?? 4));
const WORKERS = Number(process.env.PHP_WORKERS ?? 4);
const ROUNDS = Number(process.env.ROUNDS ?? 10);
const PER_ROUND = Number(process.env.PER_ROUND ?? 50);

// The hidden inputs of the exported page, the end marker last: what every order carries.
function orderInputs(page, extra) {
    const hidden = [...page.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)">/g)].map((match) => [match[1], match[2]]);
    const end = hidden.filter(([name]) => name === 'bestell_ende');
    return new URLSearchParams([...hidden.filter(([name]) => name !== 'bestell_ende'), ...extra, ...end]);
}

// User and system time in clock ticks of the server and its workers,
// with the children they waited for (the mail handoff).
async function serverTicks(pid) {
    let ticks = 0;
    const visit = async (id) => {
        const stat = await readFile(`/proc/${id}/stat`, 'utf8').catch(() => null);
        if (!stat) return;
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        ticks += Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]);
        for (const task of await readdir(`/proc/${id}/task`).catch(() => [])) {
            const children = await readFile(`/proc/${id}/task/${task}/children`, 'utf8').catch(() => '');
            for (const child of children.split(' ').filter(Boolean)) await visit(child);
        }
    };
    await visit(pid);
    return ticks;
}

async function postAll(url, bodies) {
    let next = 0;
    const failures = [];
    const client = async () => {
        for (let number = next++; number < bodies.length; number = next++) {
            const response = await fetch(url, { method: 'POST', body: bodies[number](number), redirect: 'manual' });
            await response.arrayBuffer();
            if (response.status !== 303) failures.push(`${number}: ${response.status}`);
        }
    };
    await Promise.all(Array.from({ length: CLIENTS }, client));
    return failures;
}

const site = await startSite({ workers: WORKERS });
try {
    const shop = await site.exportShop({ chkCaptcha: '0', chkAbsender: '0', ip_informationen: '0' });
    await shop.configure([["'sendungen_pro_stunde' => 10", "'sendungen_pro_stunde' => 0"]]);
    const page = await readFile(join(site.site, new URL(shop.url).pathname), 'utf8');
    const orderBody = (number) => orderInputs(page, [['b_anz0', '2'], ['b_anz1', '1'], ['b_opt1_2', 'Rot#2.50'], ['kundenname', `Bestellung ${number}`], ['email', 'kunde@example.com']]);

    // The floor: one mail() and the same redirect, nothing else.
    await writeFile(join(site.site, 'floor.php'),
        "<?php\nmail('bestellung@example.com', 'Bestellung', 'Bestellung ' . ($_POST['kundenname'] ?? ''));\nheader('Location: /danke.html', true, 303);\n");
    const floorBody = (number) => new URLSearchParams([['kundenname', `Boden ${number}`]]);
    const cpu = { floor: 0, order: 0 };
    let roundFailures = 0;
    for (let round = 0; round < ROUNDS; round++) {
        const runs = round % 2 ? [['order', shop.scriptUrl, orderBody], ['floor', `${site.origin}/floor.php`, floorBody]]
            : [['floor', `${site.origin}/floor.php`, floorBody], ['order', shop.scriptUrl, orderBody]];
        for (const [kind, url, body] of runs) {
            const before = await serverTicks(site.pid);
            roundFailures += (await postAll(url, Array.from({ length: PER_ROUND }, () => body))).length;
            cpu[kind] += (await serverTicks(site.pid)) - before;
        }
    }
    const each = ROUNDS * PER_ROUND;
    console.log(`server CPU per order:   ${(cpu.order / each * 10).toFixed(2)} ms, bare mail() ${(cpu.floor / each * 10).toFixed(2)} ms (${ROUNDS} interleaved rounds of ${PER_ROUND})`);
    console.log(`rate against the floor: ${(cpu.floor / cpu.order).toFixed(2)} (goal >= 0.9)`);
    process.exitCode = roundFailures ? 1 : 0;
} finally {
    await site.close();
}
