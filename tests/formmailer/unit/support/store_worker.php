<?php
// One of several processes storing orders at once: COUNT orders with tokens
// of its own, then one with the token all of them post. Prints the numbers.

$source = getenv('ORDIVO_FORMMAILER_SOURCE') ?: __DIR__ . '/../../../../data/formmailer';
require $source . '/lib/functions.php';
require $source . '/lib/store.php';
require $source . '/lib/orders.php';

[, $config, $dataDir, $count, $shared] = $argv;
$store = Ordivo\FormMailer\OrderStore::open(json_decode(base64_decode($config), true), $dataDir);
$mails = function (string $number): array {
    return [['kind' => 'shop', 'subject' => $number], ['kind' => 'kopie', 'subject' => $number]];
};
$numbers = [];
for ($n = 0; $n < (int) $count; $n++) {
    $order = ['name' => "Kunde $n", 'email' => 'k@example.com', 'lines' => [], 'total' => 1.0];
    $numbers[] = $store->storeOrder($order, bin2hex(random_bytes(16)), time(), [], $mails)['number'];
}
$numbers[] = $store->storeOrder(['name' => 'Doppelt', 'lines' => []], $shared, time(), [], $mails)['number'];
echo json_encode($numbers);
