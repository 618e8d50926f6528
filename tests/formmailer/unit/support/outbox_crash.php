<?php
// A request that dies while sending a mail, before it can mark it sent.

$source = getenv('ORDIVO_FORMMAILER_SOURCE') ?: __DIR__ . '/../../../../data/formmailer';
require $source . '/lib/functions.php';
require $source . '/lib/store.php';
require $source . '/lib/orders.php';

[, $config, $dataDir, $now] = $argv;
$store = Ordivo\FormMailer\OrderStore::open(json_decode(base64_decode($config), true), $dataDir);
$store->processOutbox(function (): void {
    exit(3);
}, (int) $now);
