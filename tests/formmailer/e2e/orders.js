// Helpers of the order store's browser tests: settings an owner adds by hand
// and a look into an exported package's store.

import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const php = () => process.env.ORDIVO_PHP ?? 'php';
const support = (name) => new URL(`../support/${name}`, import.meta.url).pathname;

// Sets a key of formmail-config.php to a PHP literal: replaces its value
// where the package has the key, else adds it.
export async function setSetting(shop, key, literal) {
    const text = await readFile(join(shop.packageDir, 'formmail-config.php'), 'utf8');
    const existing = new RegExp(`'${key}' => [^\\n]*,\\n`).exec(text);
    await shop.configure(existing
        ? [[existing[0], `'${key}' => ${literal},\n`]]
        : [["'datenordner' =>", `'${key}' => ${literal},\n    'datenordner' =>`]]);
}

// The orders and outbox of the package; with `age`, its mails' times move
// back by that many seconds first.
export async function storeState(shop, age) {
    const { stdout } = await run(php(), [support('orders_state.php'), shop.packageDir, ...(age ? [String(age)] : [])]);
    return JSON.parse(stdout);
}

export async function seedOrders(shop, count) {
    await run(php(), [support('seed_orders.php'), shop.packageDir, String(count)]);
}

export async function passwordHash(password) {
    const { stdout } = await run(php(), ['-r', 'echo password_hash($argv[1], PASSWORD_DEFAULT);', password]);
    return stdout;
}
