<?php
// Ordivo's form-mailer: receives the order page, stores and mails the order
// and answers the link test, the captcha image and the cron job's outbox
// run. The owner's settings are in formmail-config.php beside it, the page's
// generated data in formmail-daten.php.

require __DIR__ . '/lib/load.php';

(new Ordivo\FormMailer\Handler(__DIR__))->handle(Ordivo\FormMailer\Request::fromGlobals())->send();
