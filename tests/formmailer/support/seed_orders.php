<?php
// Stores orders straight into an exported package's order store, for the
// order book's browser test: php seed_orders.php PACKAGE_DIR COUNT.
// Each order has one line; the first carries a file.

$package = $argv[1];
$count = (int) $argv[2];
require $package . '/lib/functions.php';
require $package . '/lib/store.php';
require $package . '/lib/orders.php';

use Ordivo\FormMailer as F;

$config = F\loadPackageConfig($package);
$store = F\OrderStore::open($config, F\dataFolder($package, $config));
$file = tempnam(sys_get_temp_dir(), 'ordivo-seed');
file_put_contents($file, "%PDF-1.4 Lieferschein\n");
$sender = trim((string) ($config['absender'] ?? '')) ?: (string) $config['empfaenger'][0];
for ($n = 1; $n <= $count; $n++) {
    $name = $n === 1 ? 'Anna <b>Fett</b>' : "Kunde $n";
    $email = "kunde$n@example.com";
    $order = ['name' => $name, 'email' => $email, 'fields' => ['kundenname' => $name, 'email' => $email],
        'lines' => [['nummer' => "A$n", 'name' => 'Tasse', 'menge' => $n, 'preis' => 2.5, 'mwst' => 19.0,
            'optionen' => [['name' => 'Gravur', 'wert' => $n === 2 ? '=1+1' : 'keine']], 'summe' => $n * 2.5]],
        'total' => $n * 2.5, 'vat' => 0.0];
    $store->storeOrder($order, null, time() - 1000 + $n, $n === 1 ? [[$file, 'lieferschein.pdf']] : [],
        function (string $number, array $attachments) use ($sender, $config): array {
            return [['kind' => 'shop', 'from' => $sender, 'to' => [(string) $config['empfaenger'][0]],
                'subject' => "Bestellung $number – Test", 'plain' => "Bestellung $number\n", 'html' => null,
                'attachments' => $attachments]];
        });
}
// The mails of the seeded orders count as sent: the test sends one again.
$store->pdo()->exec("UPDATE ordivo_outbox SET state = 'gesendet'");
@unlink($file);
