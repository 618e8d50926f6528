<?php
// The form-mailer's units straight from the program directory's sources, with
// PHPMailer from Debian's package as the build copies it into the package.
$source = getenv('ORDIVO_FORMMAILER_SOURCE') ?: __DIR__ . '/../../../data/formmailer';
$phpmailer = getenv('ORDIVO_PHPMAILER_DIR') ?: '/usr/share/php/libphp-phpmailer/src';
require $phpmailer . '/Exception.php';
require $phpmailer . '/PHPMailer.php';
require $phpmailer . '/SMTP.php';
foreach (['functions', 'store', 'mail', 'captcha', 'hostcheck', 'orders', 'outbox', 'orderbook', 'handler'] as $unit) {
    require $source . '/lib/' . $unit . '.php';
}
require __DIR__ . '/support/Shop.php';
require __DIR__ . '/support/MariaDbServer.php';
require __DIR__ . '/support/OrderStoreCases.php';
