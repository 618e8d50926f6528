<?php
// A MariaDB server for the load run: prints the DSNs of new databases for
// two runs (the form-mailer's and the floor's) with user and password as JSON, runs
// until standard input closes, then stops and removes itself.

require __DIR__ . '/../unit/support/MariaDbServer.php';

$server = new MariaDbServer();
try {
    echo json_encode(['dsn1' => $server->newDatabase(), 'floor1' => $server->newDatabase(),
        'dsn2' => $server->newDatabase(), 'floor2' => $server->newDatabase(), 'user' => 'ordivo', 'password' => 'geheim']), "\n";
    fflush(STDOUT);
    // A pipe from Node is a socket to PHP, read with the socket timeout: wait for its end.
    stream_set_timeout(STDIN, 86400);
    while (!feof(STDIN)) {
        fread(STDIN, 8192);
    }
} finally {
    $server->stop();
}
