<?php
// Loads everything the package's two scripts run on: PHPMailer from the
// package and the form-mailer's own files. Requested from the web, it only
// loads them.

// A warning is never shown to the customer.
ini_set('display_errors', '0');
error_reporting(E_ALL);

// The two settings files answer 404 unless they are read from here.
if (!defined('ORDIVO_FORMMAILER')) {
    define('ORDIVO_FORMMAILER', true);
}

require_once __DIR__ . '/../PHPMailer/Exception.php';
require_once __DIR__ . '/../PHPMailer/PHPMailer.php';
require_once __DIR__ . '/../PHPMailer/SMTP.php';
foreach (['functions', 'store', 'mail', 'captcha', 'hostcheck', 'orders', 'outbox', 'orderbook', 'handler'] as $unit) {
    require_once __DIR__ . '/' . $unit . '.php';
}
