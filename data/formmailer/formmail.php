<?php
// Ordivo's form-mailer: receives the order page, mails the order to the shop
// and answers the link test and the captcha image. Its settings are in
// formmail-config.php beside it.

// A warning is never shown to the customer.
ini_set('display_errors', '0');
error_reporting(E_ALL);

require __DIR__ . '/PHPMailer/Exception.php';
require __DIR__ . '/PHPMailer/PHPMailer.php';
require __DIR__ . '/PHPMailer/SMTP.php';
require __DIR__ . '/lib/functions.php';
require __DIR__ . '/lib/store.php';
require __DIR__ . '/lib/handler.php';

(new Ordivo\FormMailer\Handler(__DIR__))->run();
