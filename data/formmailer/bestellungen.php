<?php
// Ordivo's order book: the orders the form-mailer stored, for the shop's
// owner, behind the password set when the package was exported.

require __DIR__ . '/lib/load.php';

use Ordivo\FormMailer as F;

header('X-Frame-Options: DENY');
header("Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'");
header('Referrer-Policy: no-referrer');
header('Cache-Control: no-store');

$ip = (string) ($_SERVER['REMOTE_ADDR'] ?? '');
$log = new F\Log(null);
$settings = F\loadPackageConfig(__DIR__);
$who = function () use ($ip, $settings): string {
    return 'ip:' . substr(hash_hmac('sha256', $ip, (string) ($settings['ip_secret'] ?? '')), 0, 12);
};
try {
    $dataDir = $settings === null ? null : F\dataFolder(__DIR__, $settings);
    if ($dataDir === null) {
        throw new F\StoreFailure('configuration or data folder missing');
    }
    $log = new F\Log((new F\Store($dataDir))->dir() . '/' . 'formmail-log.php');
    $store = F\OrderStore::open($settings, $dataDir);
} catch (\Throwable $error) {
    $log->write($who(), 503, 'order book: ' . ($error instanceof F\StoreFailure ? $error->getMessage() : get_class($error)));
    http_response_code(503);
    header('Content-Type: text/html; charset=utf-8');
    echo F\bookPage('Bestellbuch nicht erreichbar', '<p>Die gespeicherten Bestellungen können gerade nicht gelesen werden. '
        . 'Bitte versuchen Sie es später noch einmal; das Protokoll im Datenordner nennt den Grund.</p>');
    exit;
}

$https = (!empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off');
session_name('ordivo_bestellbuch');
session_set_cookie_params(['lifetime' => 0, 'path' => rtrim(dirname((string) ($_SERVER['SCRIPT_NAME'] ?? '/')), '/') . '/',
    'secure' => $https, 'httponly' => true, 'samesite' => 'Strict']);
ini_set('session.use_strict_mode', '1');
ini_set('session.use_only_cookies', '1');
ini_set('session.gc_maxlifetime', (string) F\SESSION_IDLE);
session_start();

$logLine = function (int $status, string $reason) use ($log, $who): void {
    $log->write($who(), $status, F\maskAddresses($reason));
};
$send = F\outboxSender(new F\PhpMailerSender($settings), $store, function (string $reason) use ($logLine): void {
    $logLine(200, $reason);
});
$book = new F\OrderBook($settings, $store, $send, $logLine, function (): void {
    session_regenerate_id(true);
});
$response = $book->handle((string) ($_SERVER['REQUEST_METHOD'] ?? 'GET'), $_GET, $_POST, $_SESSION, $ip, time());
session_write_close();

http_response_code($response->status);
foreach ($response->headers as $name => $value) {
    header($name . ': ' . F\headerSafe($value));
}
if ($response->file !== null) {
    readfile($response->file);
} else {
    echo $response->body;
}
