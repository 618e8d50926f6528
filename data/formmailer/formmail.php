<?php
// Ordivo's form-mailer: receives the order page, mails the order to the shop
// and answers the link test and the captcha image. The owner's settings are
// in formmail-config.php beside it, the page's generated data in
// formmail-daten.php.

// A warning is never shown to the customer.
ini_set('display_errors', '0');
error_reporting(E_ALL);

// The two settings files answer 404 unless they are read from here.
define('ORDIVO_FORMMAILER', true);

require __DIR__ . '/PHPMailer/Exception.php';
require __DIR__ . '/PHPMailer/PHPMailer.php';
require __DIR__ . '/PHPMailer/SMTP.php';
require __DIR__ . '/lib/functions.php';
require __DIR__ . '/lib/store.php';
require __DIR__ . '/lib/mail.php';
require __DIR__ . '/lib/captcha.php';
require __DIR__ . '/lib/hostcheck.php';
require __DIR__ . '/lib/orders.php';
require __DIR__ . '/lib/outbox.php';
require __DIR__ . '/lib/handler.php';

(new Ordivo\FormMailer\Handler(__DIR__))->handle(Ordivo\FormMailer\Request::fromGlobals())->send();
