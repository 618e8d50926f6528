<?php
// The form-mailer's units straight from the program directory's sources.
$source = getenv('ORDIVO_FORMMAILER_SOURCE') ?: __DIR__ . '/../../../data/formmailer';
require $source . '/lib/functions.php';
require $source . '/lib/store.php';
