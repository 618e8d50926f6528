<?php
// The floor of the load run: the least a script that keeps orders must do.
// It reads the post, inserts one row and calls mail() once, against the same
// database as the form-mailer (formmailer_floor.json beside it names it).

$db = json_decode((string) file_get_contents(__DIR__ . '/formmailer_floor.json'), true);
$pdo = new PDO($db['dsn'], $db['user'], $db['password'], [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_TIMEOUT => 15]);
if ($pdo->getAttribute(PDO::ATTR_DRIVER_NAME) === 'sqlite') {
    $pdo->exec('PRAGMA busy_timeout = 15000');
}
$pdo->prepare('INSERT INTO floor_orders (body) VALUES (?)')->execute([json_encode($_POST)]);
mail('bestellung@example.com', 'Bestellung', print_r($_POST, true), 'From: bestellung@example.com');
http_response_code(303);
header('Location: /danke.html');
