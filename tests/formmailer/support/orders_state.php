<?php
// What an exported package's order store holds, as JSON, for the browser
// tests: php orders_state.php PACKAGE_DIR [SECONDS]. With SECONDS, the
// outbox's times move back by that much first, as if that time had passed.

$package = $argv[1];
require $package . '/lib/functions.php';
require $package . '/lib/store.php';
require $package . '/lib/orders.php';

use Ordivo\FormMailer as F;

$settings = F\loadPackageConfig($package);
$store = F\OrderStore::open($settings, F\dataFolder($package, $settings));
$pdo = $store->pdo();
if (isset($argv[2])) {
    $pdo->prepare('UPDATE ordivo_outbox SET next_try = next_try - ?, created_at = created_at - ?')
        ->execute([(int) $argv[2], (int) $argv[2]]);
}
echo json_encode([
    'orders' => $pdo->query('SELECT number, token FROM ordivo_orders ORDER BY id')->fetchAll(PDO::FETCH_ASSOC),
    'outbox' => $pdo->query('SELECT o.number, m.kind, m.state, m.attempts FROM ordivo_outbox m'
        . ' JOIN ordivo_orders o ON o.id = m.order_id ORDER BY m.id')->fetchAll(PDO::FETCH_ASSOC),
]);
