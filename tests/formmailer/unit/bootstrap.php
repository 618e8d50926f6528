<?php
// The form-mailer's units straight from the program directory's sources.
$source = getenv('ORDIVO_FORMMAILER_SOURCE') ?: __DIR__ . '/../../../data/formmailer';
require_once $source . '/lib/functions.php';
require_once $source . '/lib/store.php';
require_once $source . '/lib/orders.php';
require_once $source . '/lib/orderbook.php';
require_once __DIR__ . '/support/MariaDbServer.php';
require_once __DIR__ . '/support/OrderStoreCases.php';
