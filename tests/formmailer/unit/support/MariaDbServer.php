<?php
// A MariaDB server of the test's own: a new data folder in a temporary
// folder, its own socket, listening on a free port of 127.0.0.1, stopped and
// removed when the test is done.

final class MariaDbServer
{
    /** @var string */
    public $dir;
    /** @var int */
    public $port;
    /** @var resource */
    private $process;

    public function __construct()
    {
        $this->dir = sys_get_temp_dir() . '/ordivo-mariadb-' . bin2hex(random_bytes(6));
        mkdir($this->dir . '/data', 0700, true);
        $user = posix_getuid() === 0 ? ['--user=root'] : [];
        self::run(array_merge(['mariadb-install-db', '--no-defaults', '--datadir=' . $this->dir . '/data',
            '--auth-root-authentication-method=normal', '--skip-test-db'], $user), $this->dir . '/install.log');

        $this->port = self::freePort();
        $command = array_merge(['mariadbd', '--no-defaults', '--datadir=' . $this->dir . '/data',
            '--socket=' . $this->dir . '/mysqld.sock', '--pid-file=' . $this->dir . '/mysqld.pid',
            '--bind-address=127.0.0.1', '--port=' . $this->port, '--skip-name-resolve', '--skip-log-bin',
            '--innodb-buffer-pool-size=32M', '--innodb-log-file-size=16M', '--innodb-flush-log-at-trx-commit=2',
            '--log-error=' . $this->dir . '/error.log'], $user);
        $this->process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['file', $this->dir . '/out.log', 'w'],
            2 => ['file', $this->dir . '/out.log', 'a']], $pipes);
        if (!is_resource($this->process)) {
            throw new RuntimeException('mariadbd cannot be started');
        }
        $end = microtime(true) + 60;
        for (;;) {
            try {
                $root = new PDO('mysql:unix_socket=' . $this->dir . '/mysqld.sock', 'root', '');
                break;
            } catch (PDOException $notYet) {
                if (microtime(true) > $end || !proc_get_status($this->process)['running']) {
                    $log = @file_get_contents($this->dir . '/error.log');
                    $this->stop();
                    throw new RuntimeException("mariadbd did not start:\n" . $log);
                }
                usleep(100000);
            }
        }
        $root->exec("CREATE USER 'ordivo'@'127.0.0.1' IDENTIFIED BY 'geheim'");
        $root->exec("GRANT ALL ON `ordivo\\_%`.* TO 'ordivo'@'127.0.0.1'");
    }

    /** A new empty database for one test: its DSN over TCP. */
    public function newDatabase(): string
    {
        $name = 'ordivo_' . bin2hex(random_bytes(4));
        $root = new PDO('mysql:unix_socket=' . $this->dir . '/mysqld.sock', 'root', '');
        $root->exec("CREATE DATABASE `$name` CHARACTER SET utf8mb4");
        return "mysql:host=127.0.0.1;port={$this->port};dbname=$name;charset=utf8mb4";
    }

    public function stop(): void
    {
        if (is_resource($this->process)) {
            proc_terminate($this->process, SIGTERM);
            $end = microtime(true) + 30;
            while (proc_get_status($this->process)['running'] && microtime(true) < $end) {
                usleep(50000);
            }
            if (proc_get_status($this->process)['running']) {
                proc_terminate($this->process, SIGKILL);
            }
            proc_close($this->process);
        }
        self::run(['rm', '-rf', $this->dir], '/dev/null');
    }

    private static function run(array $command, string $log): void
    {
        $process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['file', $log, 'w'], 2 => ['file', $log, 'a']], $pipes);
        if (!is_resource($process) || proc_close($process) !== 0) {
            throw new RuntimeException(implode(' ', $command) . " failed:\n" . @file_get_contents($log));
        }
    }

    private static function freePort(): int
    {
        $socket = stream_socket_server('tcp://127.0.0.1:0');
        $name = stream_socket_get_name($socket, false);
        fclose($socket);
        return (int) substr($name, strrpos($name, ':') + 1);
    }
}
