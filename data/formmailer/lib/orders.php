<?php
// The order store: every accepted order is written here, numbered, before any
// mail goes out, and the mails wait in its outbox until they are sent. One
// schema through PDO serves an SQLite file in the data folder (the default)
// and a MySQL or MariaDB server named by a DSN.

namespace Ordivo\FormMailer;

const SCHEMA_VERSION = 1;
const DEFAULT_NUMBER_FORMAT = '{JJJJ}-{NNNNN}';
// Pauses before the 2nd, 3rd, ... try of a mail; after the last a mail counts
// as failed until the owner sends it again.
const OUTBOX_PAUSES = [60, 300, 900, 3600, 3 * 3600, 6 * 3600, 12 * 3600, 24 * 3600];
// A mail being sent is held this long; a process that died while sending
// leaves it to be tried again afterwards (once more rather than never).
const OUTBOX_CLAIM = 120;

const STATUS_NEW = 'neu';
const STATUS_DONE = 'erledigt';
const MAIL_WAITING = 'wartet';
const MAIL_SENT = 'gesendet';
const MAIL_FAILED = 'fehler';

class OrderStore
{
    /** @var \PDO */
    private $pdo;
    /** @var bool */
    private $sqlite;
    /** @var string */
    private $numberFormat;
    /** @var string */
    private $fileDir;
    /** @var string */
    private $lockDir;

    public function __construct(\PDO $pdo, string $fileDir, string $numberFormat = DEFAULT_NUMBER_FORMAT)
    {
        $this->pdo = $pdo;
        $this->pdo->setAttribute(\PDO::ATTR_ERRMODE, \PDO::ERRMODE_EXCEPTION);
        $this->pdo->setAttribute(\PDO::ATTR_DEFAULT_FETCH_MODE, \PDO::FETCH_ASSOC);
        $this->sqlite = $pdo->getAttribute(\PDO::ATTR_DRIVER_NAME) === 'sqlite';
        $this->fileDir = rtrim($fileDir, '/');
        $this->lockDir = dirname($this->fileDir);
        $this->numberFormat = validNumberFormat($numberFormat) ? $numberFormat : DEFAULT_NUMBER_FORMAT;
        if ($this->sqlite) {
            // Parallel posts wait for each other instead of failing.
            $this->pdo->exec('PRAGMA busy_timeout = 15000');
            $this->pdo->exec('PRAGMA journal_mode = WAL');
            $this->pdo->exec('PRAGMA synchronous = NORMAL');
        } else {
            $this->pdo->exec("SET NAMES utf8mb4");
        }
        $this->migrate();
    }

    /**
     * The store of a package: 'datenbank' of the configuration names a DSN,
     * user and password; an empty DSN means the SQLite file in the data folder.
     */
    public static function open(array $config, string $dataDir): self
    {
        $db = is_array($config['datenbank'] ?? null) ? $config['datenbank'] : [];
        $dsn = trim((string) ($db['dsn'] ?? ''));
        try {
            if ($dsn === '') {
                if (!is_dir($dataDir) && !@mkdir($dataDir, 0700, true) && !is_dir($dataDir)) {
                    throw new StoreFailure('data folder cannot be created');
                }
                $pdo = new \PDO('sqlite:' . $dataDir . '/bestellungen.sqlite', null, null, [\PDO::ATTR_TIMEOUT => 15]);
            } else {
                $pdo = new \PDO($dsn, (string) ($db['benutzer'] ?? ''), (string) ($db['passwort'] ?? ''),
                    [\PDO::ATTR_TIMEOUT => 10]);
            }
            return new self($pdo, $dataDir . '/dateien', (string) ($config['bestellnummer_format'] ?? DEFAULT_NUMBER_FORMAT));
        } catch (\PDOException $error) {
            // The message may name the host and user; the code says enough.
            throw new StoreFailure('database unavailable (' . $error->getCode() . ')');
        }
    }

    public function pdo(): \PDO
    {
        return $this->pdo;
    }

    public function schemaVersion(): int
    {
        try {
            $version = $this->pdo->query('SELECT MAX(version) FROM ordivo_schema')->fetchColumn();
            return (int) $version;
        } catch (\PDOException $missing) {
            return 0;
        }
    }

    /** Creates the tables on first use and brings an older schema up to date. */
    private function migrate(): void
    {
        if ($this->schemaVersion() >= SCHEMA_VERSION) {
            return;
        }
        // Two first requests at once: one creates, the other waits for it.
        if ($this->sqlite) {
            $this->pdo->exec('BEGIN IMMEDIATE');
        } else {
            $this->pdo->query("SELECT GET_LOCK('ordivo_schema', 30)")->fetchColumn();
        }
        try {
            $version = $this->schemaVersion();
            foreach (schemaSteps($this->sqlite) as $step => $statements) {
                if ($step <= $version) {
                    continue;
                }
                foreach ($statements as $sql) {
                    $this->pdo->exec($sql);
                }
                $insert = $this->pdo->prepare('INSERT INTO ordivo_schema (version, created_at) VALUES (?, ?)');
                $insert->execute([$step, time()]);
            }
            if ($this->sqlite) {
                $this->pdo->exec('COMMIT');
            }
        } catch (\Throwable $error) {
            if ($this->sqlite) {
                $this->pdo->exec('ROLLBACK');
            }
            throw $error;
        } finally {
            if (!$this->sqlite) {
                $this->pdo->query("SELECT RELEASE_LOCK('ordivo_schema')")->fetchColumn();
            }
        }
    }

    /**
     * Stores an order with its files and mails in one transaction and returns
     * ['id', 'number', 'duplicate']. An order whose token is already stored
     * is not stored again: the earlier one's id and number come back with
     * 'duplicate' true, and its files are dropped.
     *
     * $order: 'fields', 'lines', 'total', 'vat', 'net', 'gross', 'name',
     * 'email' and whatever else the detail view shows; $files: [path, name]
     * moved into the data folder; $mails: function(string $number): list of
     * messages (see sendStored) queued in the outbox.
     */
    public function storeOrder(array $order, ?string $token, int $now, array $files, callable $mails): array
    {
        $token = validToken($token);
        if ($token !== null && ($earlier = $this->orderByToken($token)) !== null) {
            return $earlier + ['duplicate' => true];
        }
        $kept = $this->keepFiles($files);
        for ($attempt = 1;; $attempt++) {
            try {
                $result = $this->insertOrder($order, $token, $now, $kept, $mails);
                return $result + ['duplicate' => false];
            } catch (\PDOException $error) {
                $this->rollBack();
                if ($token !== null && ($earlier = $this->orderByToken($token)) !== null) {
                    $this->dropFiles($kept);
                    return $earlier + ['duplicate' => true];
                }
                // MariaDB gives up one of two transactions that wait for each
                // other; the order is then simply stored again.
                if ($attempt < 5 && self::isRetryable($error)) {
                    usleep(random_int(1000, 20000) * $attempt);
                    continue;
                }
                $this->dropFiles($kept);
                throw new StoreFailure('order not stored (' . $error->getCode() . ')');
            } catch (\Throwable $error) {
                $this->rollBack();
                $this->dropFiles($kept);
                throw $error;
            }
        }
    }

    private static function isRetryable(\PDOException $error): bool
    {
        $driverCode = (int) ($error->errorInfo[1] ?? 0);
        return in_array($driverCode, [1213, 1205, 1062], true) || $error->getCode() === '40001';
    }

    private function rollBack(): void
    {
        if ($this->sqlite) {
            if ($this->pdo->inTransaction() || $this->rawTransactionOpen) {
                $this->rawTransactionOpen = false;
                @$this->pdo->exec('ROLLBACK');
            }
        } elseif ($this->pdo->inTransaction()) {
            $this->pdo->rollBack();
        }
    }

    /** @var bool */
    private $rawTransactionOpen = false;

    private function begin(): void
    {
        if ($this->sqlite) {
            // Takes the write lock at once: a deferred transaction that reads
            // the counter first would fail instead of waiting.
            $this->pdo->exec('BEGIN IMMEDIATE');
            $this->rawTransactionOpen = true;
        } else {
            $this->pdo->beginTransaction();
        }
    }

    private function commit(): void
    {
        if ($this->sqlite) {
            $this->pdo->exec('COMMIT');
            $this->rawTransactionOpen = false;
        } else {
            $this->pdo->commit();
        }
    }

    private function insertOrder(array $order, ?string $token, int $now, array $files, callable $mails): array
    {
        $this->begin();
        $number = $this->nextNumber($now);
        $insert = $this->pdo->prepare('INSERT INTO ordivo_orders (number, token, created_at, status, name, email, total, data)'
            . ' VALUES (?, ?, ?, ?, ?, ?, ?, ?)');
        $insert->execute([$number, $token, $now, STATUS_NEW, mb_substr((string) ($order['name'] ?? ''), 0, 200),
            mb_substr((string) ($order['email'] ?? ''), 0, 200), (float) ($order['total'] ?? 0), self::json($order)]);
        $id = (int) $this->pdo->lastInsertId();
        $line = $this->pdo->prepare('INSERT INTO ordivo_order_lines (order_id, position, article_number, name, quantity,'
            . ' price, vat_rate, options, line_total) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)');
        foreach (array_values($order['lines'] ?? []) as $position => $item) {
            $line->execute([$id, $position, (string) ($item['nummer'] ?? ''), (string) ($item['name'] ?? ''),
                (int) ($item['menge'] ?? 0), (float) ($item['preis'] ?? 0), (float) ($item['mwst'] ?? 0),
                optionsText($item['optionen'] ?? []), (float) ($item['summe'] ?? 0)]);
        }
        $file = $this->pdo->prepare('INSERT INTO ordivo_files (order_id, name, stored, size) VALUES (?, ?, ?, ?)');
        foreach ($files as [$stored, $name, $size]) {
            $file->execute([$id, $name, $stored, $size]);
        }
        $attachments = array_map(function (array $kept): array {
            return [$kept[0], $kept[1], $kept[3]];
        }, $files);
        $queue = $this->pdo->prepare('INSERT INTO ordivo_outbox (order_id, kind, message, state, attempts, next_try,'
            . ' created_at) VALUES (?, ?, ?, ?, 0, ?, ?)');
        foreach ($mails($number, $attachments) as $message) {
            $queue->execute([$id, (string) ($message['kind'] ?? 'shop'), self::json($message), MAIL_WAITING, $now, $now]);
        }
        $this->commit();
        return ['id' => $id, 'number' => $number];
    }

    /** The next number of the shop, taken under the transaction's lock. */
    private function nextNumber(int $now): string
    {
        $scope = str_replace('{JJJJ}', date('Y', $now), $this->numberFormat);
        $update = $this->pdo->prepare('UPDATE ordivo_counters SET last_value = last_value + 1 WHERE scope = ?');
        $update->execute([$scope]);
        if ($update->rowCount() === 0) {
            // A racing first order of the scope fails on the key and is retried.
            $this->pdo->prepare('INSERT INTO ordivo_counters (scope, last_value) VALUES (?, 1)')->execute([$scope]);
        }
        $select = $this->pdo->prepare('SELECT last_value FROM ordivo_counters WHERE scope = ?');
        $select->execute([$scope]);
        return formatNumber($this->numberFormat, (int) $select->fetchColumn(), $now);
    }

    /**
     * Holds the token against a second post of the same visit until the
     * returned function is called, so that the second finds the first's
     * order instead of racing it through the captcha and the counters.
     */
    public function lockToken(string $token): callable
    {
        if (!$this->sqlite) {
            $this->pdo->query("SELECT GET_LOCK('ordivo-" . $token . "', 20)")->fetchColumn();
            return function () use ($token): void {
                $this->pdo->query("SELECT RELEASE_LOCK('ordivo-" . $token . "')")->fetchColumn();
            };
        }
        // One of 256 lock files by the token's first two digits: few files, rare waits.
        $handle = @fopen($this->lockDir . '/sperre-' . substr($token, 0, 2) . '.lock', 'c');
        if ($handle === false) {
            throw new StoreFailure('lock file cannot be opened');
        }
        flock($handle, LOCK_EX);
        return function () use ($handle): void {
            flock($handle, LOCK_UN);
            fclose($handle);
        };
    }

    /** The order stored under a visit token: ['id', 'number'], or null. */
    public function orderByToken(string $token): ?array
    {
        $select = $this->pdo->prepare('SELECT id, number FROM ordivo_orders WHERE token = ?');
        $select->execute([$token]);
        $row = $select->fetch();
        return $row ? ['id' => (int) $row['id'], 'number' => (string) $row['number']] : null;
    }

    /**
     * Moves the uploaded files ([path, name, content type]) into the data
     * folder under random names; returns [stored name, file name, size,
     * content type] each.
     */
    private function keepFiles(array $files): array
    {
        $kept = [];
        if (!$files) {
            return $kept;
        }
        if (!is_dir($this->fileDir)) {
            if (!@mkdir($this->fileDir, 0700, true) && !is_dir($this->fileDir)) {
                throw new StoreFailure('file folder cannot be created');
            }
            // No listing of the customers' files where a host ignores .htaccess.
            @file_put_contents($this->fileDir . '/index.php', FILE_GUARD);
        }
        foreach ($files as $file) {
            [$path, $name] = $file;
            $stored = bin2hex(random_bytes(16));
            $target = $this->fileDir . '/' . $stored;
            $moved = is_uploaded_file($path) ? @move_uploaded_file($path, $target) : @copy($path, $target);
            if (!$moved) {
                $this->dropFiles($kept);
                throw new StoreFailure('uploaded file cannot be kept');
            }
            $kept[] = [$stored, (string) $name, (int) filesize($target), (string) ($file[2] ?? 'application/octet-stream')];
        }
        return $kept;
    }

    private function dropFiles(array $kept): void
    {
        foreach ($kept as [$stored]) {
            @unlink($this->fileDir . '/' . $stored);
        }
    }

    /** The full path of a stored file, or null for a name that is not one. */
    public function filePath(string $stored): ?string
    {
        return preg_match('/^[0-9a-f]{32}$/', $stored) ? $this->fileDir . '/' . $stored : null;
    }

    /**
     * Sends due mails, oldest first, at most $max of them, only while
     * $seconds have not passed and until one fails. $send(message) throws
     * when the transport fails. Returns ['sent' => n, 'failed' => n].
     */
    public function processOutbox(callable $send, int $now, int $max = 5, float $seconds = 10.0, ?int $orderId = null, ?callable $log = null): array
    {
        $start = microtime(true);
        $result = ['sent' => 0, 'failed' => 0];
        $sql = 'SELECT id FROM ordivo_outbox WHERE state = ? AND next_try <= ?'
            . ($orderId === null ? '' : ' AND order_id = ?') . ' ORDER BY id';
        $due = $this->pdo->prepare($sql . ' LIMIT ' . (int) $max);
        $due->execute($orderId === null ? [MAIL_WAITING, $now] : [MAIL_WAITING, $now, $orderId]);
        foreach ($due->fetchAll(\PDO::FETCH_COLUMN) as $id) {
            if (microtime(true) - $start > $seconds) {
                break;
            }
            $message = $this->claim((int) $id, $now);
            if ($message === null) {
                continue;
            }
            try {
                $send($message['message']);
            } catch (\Throwable $error) {
                $this->markFailed((int) $id, $message['attempts'], $now, $error);
                $result['failed']++;
                if ($log !== null) {
                    $log('mail of order ' . $message['number'] . ' not sent: ' . $error->getMessage());
                }
                // The transport is down or refusing: the others wait for a later try.
                break;
            }
            $this->pdo->prepare('UPDATE ordivo_outbox SET state = ?, sent_at = ?, claimed_until = NULL, last_error = NULL'
                . ' WHERE id = ?')->execute([MAIL_SENT, time(), $id]);
            $result['sent']++;
        }
        return $result;
    }

    /** Takes a due mail for this process; null when another one has it. */
    private function claim(int $id, int $now): ?array
    {
        $update = $this->pdo->prepare('UPDATE ordivo_outbox SET claimed_until = ?, next_try = ?, attempts = attempts + 1'
            . ' WHERE id = ? AND state = ? AND next_try <= ?');
        $update->execute([$now + OUTBOX_CLAIM, $now + OUTBOX_CLAIM, $id, MAIL_WAITING, $now]);
        if ($update->rowCount() !== 1) {
            return null;
        }
        $select = $this->pdo->prepare('SELECT m.message, m.attempts, o.number FROM ordivo_outbox m'
            . ' JOIN ordivo_orders o ON o.id = m.order_id WHERE m.id = ?');
        $select->execute([$id]);
        $row = $select->fetch();
        return $row ? ['message' => json_decode($row['message'], true), 'attempts' => (int) $row['attempts'],
            'number' => $row['number']] : null;
    }

    private function markFailed(int $id, int $attempts, int $now, \Throwable $error): void
    {
        $pause = OUTBOX_PAUSES[$attempts - 1] ?? null;
        $reason = mb_substr(headerSafe($error->getMessage()) ?: get_class($error), 0, 500);
        $this->pdo->prepare('UPDATE ordivo_outbox SET state = ?, next_try = ?, claimed_until = NULL, last_error = ?'
            . ' WHERE id = ?')->execute([$pause === null ? MAIL_FAILED : MAIL_WAITING, $now + ($pause ?? 0), $reason, $id]);
    }

    /** How many mails wait and the oldest waiting one's error, for the link test. */
    public function outboxState(): array
    {
        $count = (int) $this->pdo->query("SELECT COUNT(*) FROM ordivo_outbox WHERE state <> 'gesendet'")->fetchColumn();
        $oldest = $this->pdo->query("SELECT last_error FROM ordivo_outbox WHERE state <> 'gesendet'"
            . ' AND last_error IS NOT NULL ORDER BY created_at, id LIMIT 1')->fetchColumn();
        return ['waiting' => $count, 'error' => $oldest === false ? null : (string) $oldest];
    }

    /** The shop's mails of an order queued again, to go out at the next chance. */
    public function requeue(int $orderId, int $now): int
    {
        $update = $this->pdo->prepare("UPDATE ordivo_outbox SET state = ?, attempts = 0, next_try = ?, claimed_until = NULL"
            . " WHERE order_id = ? AND kind = 'shop'");
        $update->execute([MAIL_WAITING, $now, $orderId]);
        return $update->rowCount();
    }

    /**
     * A page of orders, newest first: 'rows' and 'total'. $search looks in the
     * number, name and e-mail; $status is new, done, waiting or failed.
     */
    public function listOrders(string $search, string $status, int $limit, int $offset): array
    {
        [$where, $args] = $this->filter($search, $status);
        $count = $this->pdo->prepare('SELECT COUNT(*) FROM ordivo_orders o' . $where);
        $count->execute($args);
        $select = $this->pdo->prepare('SELECT o.id, o.number, o.created_at, o.name, o.email, o.total, o.status, '
            . self::mailStateSql() . ' AS mail_state FROM ordivo_orders o' . $where
            . ' ORDER BY o.created_at DESC, o.id DESC LIMIT ' . (int) $limit . ' OFFSET ' . (int) $offset);
        $select->execute($args);
        return ['rows' => $select->fetchAll(), 'total' => (int) $count->fetchColumn()];
    }

    /** The worst state of an order's mails: failed, then waiting, else null. */
    private static function mailStateSql(): string
    {
        return "(SELECT MIN(CASE m.state WHEN 'fehler' THEN 1 WHEN 'wartet' THEN 2 END)"
            . ' FROM ordivo_outbox m WHERE m.order_id = o.id)';
    }

    private function filter(string $search, string $status): array
    {
        $conditions = [];
        $args = [];
        $search = trim($search);
        if ($search !== '') {
            $like = '%' . strtr(mb_strtolower($search), ['!' => '!!', '%' => '!%', '_' => '!_']) . '%';
            $conditions[] = "(LOWER(o.number) LIKE ? ESCAPE '!' OR LOWER(o.name) LIKE ? ESCAPE '!'"
                . " OR LOWER(o.email) LIKE ? ESCAPE '!')";
            array_push($args, $like, $like, $like);
        }
        $mail = self::mailStateSql();
        switch ($status) {
            case 'neu':
            case 'erledigt':
                $conditions[] = 'o.status = ?';
                $args[] = $status;
                break;
            case 'wartet':
                $conditions[] = "$mail = 2";
                break;
            case 'fehler':
                $conditions[] = "$mail = 1";
                break;
        }
        return [$conditions ? ' WHERE ' . implode(' AND ', $conditions) : '', $args];
    }

    /** Every order the list shows (no paging) with its lines, for the CSV. */
    public function exportRows(string $search, string $status): array
    {
        [$where, $args] = $this->filter($search, $status);
        $select = $this->pdo->prepare('SELECT o.id, o.number, o.created_at, o.name, o.email, o.total, o.status,'
            . ' l.article_number, l.name AS article, l.options, l.quantity, l.price, l.vat_rate, l.line_total'
            . ' FROM ordivo_orders o LEFT JOIN ordivo_order_lines l ON l.order_id = o.id' . $where
            . ' ORDER BY o.created_at DESC, o.id DESC, l.position');
        $select->execute($args);
        return $select->fetchAll();
    }

    /** An order with its data, files and mails; null when there is none. */
    public function order(int $id): ?array
    {
        $select = $this->pdo->prepare('SELECT * FROM ordivo_orders WHERE id = ?');
        $select->execute([$id]);
        $row = $select->fetch();
        if (!$row) {
            return null;
        }
        $row['data'] = json_decode((string) $row['data'], true) ?: [];
        $files = $this->pdo->prepare('SELECT id, name, stored, size FROM ordivo_files WHERE order_id = ? ORDER BY id');
        $files->execute([$id]);
        $row['files'] = $files->fetchAll();
        $mails = $this->pdo->prepare('SELECT id, kind, state, attempts, last_error, sent_at FROM ordivo_outbox'
            . ' WHERE order_id = ? ORDER BY id');
        $mails->execute([$id]);
        $row['mails'] = $mails->fetchAll();
        return $row;
    }

    public function setStatus(int $id, string $status): void
    {
        if ($status !== STATUS_NEW && $status !== STATUS_DONE) {
            throw new \InvalidArgumentException('unknown status');
        }
        $this->pdo->prepare('UPDATE ordivo_orders SET status = ? WHERE id = ?')->execute([$status, $id]);
    }

    /** Deletes an order with its lines, mails and files. */
    public function deleteOrder(int $id): void
    {
        $files = $this->pdo->prepare('SELECT stored FROM ordivo_files WHERE order_id = ?');
        $files->execute([$id]);
        $stored = $files->fetchAll(\PDO::FETCH_COLUMN);
        $this->begin();
        try {
            foreach (['ordivo_outbox', 'ordivo_files', 'ordivo_order_lines'] as $table) {
                $this->pdo->prepare("DELETE FROM $table WHERE order_id = ?")->execute([$id]);
            }
            $this->pdo->prepare('DELETE FROM ordivo_orders WHERE id = ?')->execute([$id]);
            $this->commit();
        } catch (\Throwable $error) {
            $this->rollBack();
            throw $error;
        }
        foreach ($stored as $name) {
            @unlink($this->fileDir . '/' . $name);
        }
    }

    /** Failed logins of a key (a hashed address) since $since. */
    public function loginFailures(string $key, int $since): int
    {
        $count = $this->pdo->prepare('SELECT COUNT(*) FROM ordivo_logins WHERE ip_key = ? AND at >= ?');
        $count->execute([$key, $since]);
        return (int) $count->fetchColumn();
    }

    public function addLoginFailure(string $key, int $now): void
    {
        $this->pdo->prepare('DELETE FROM ordivo_logins WHERE at < ?')->execute([$now - 86400]);
        $this->pdo->prepare('INSERT INTO ordivo_logins (ip_key, at) VALUES (?, ?)')->execute([$key, $now]);
    }

    public function clearLoginFailures(string $key): void
    {
        $this->pdo->prepare('DELETE FROM ordivo_logins WHERE ip_key = ?')->execute([$key]);
    }

    private static function json(array $value): string
    {
        return json_encode($value, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_INVALID_UTF8_SUBSTITUTE
            | JSON_PRESERVE_ZERO_FRACTION | JSON_THROW_ON_ERROR);
    }
}

/**
 * The statements of each schema version, for SQLite or MySQL/MariaDB. A
 * later version adds a step; a step that ran is never changed.
 */
function schemaSteps(bool $sqlite): array
{
    $id = $sqlite ? 'INTEGER PRIMARY KEY AUTOINCREMENT' : 'BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY';
    $ref = $sqlite ? 'INTEGER' : 'BIGINT';
    $text = $sqlite ? 'TEXT' : 'MEDIUMTEXT';
    $money = $sqlite ? 'REAL' : 'DOUBLE';
    $table = $sqlite ? '' : ' ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci';
    return [
        1 => [
            "CREATE TABLE IF NOT EXISTS ordivo_schema (version INTEGER NOT NULL, created_at BIGINT NOT NULL)$table",
            "CREATE TABLE IF NOT EXISTS ordivo_counters (scope VARCHAR(64) NOT NULL PRIMARY KEY,"
                . " last_value BIGINT NOT NULL)$table",
            "CREATE TABLE IF NOT EXISTS ordivo_orders (id $id, number VARCHAR(64) NOT NULL UNIQUE,"
                . " token CHAR(32) NULL UNIQUE, created_at BIGINT NOT NULL, status VARCHAR(16) NOT NULL,"
                . " name VARCHAR(200) NOT NULL, email VARCHAR(200) NOT NULL, total $money NOT NULL,"
                . " data $text NOT NULL)$table",
            "CREATE INDEX IF NOT EXISTS ordivo_orders_created ON ordivo_orders (created_at)",
            "CREATE TABLE IF NOT EXISTS ordivo_order_lines (order_id $ref NOT NULL, position INTEGER NOT NULL,"
                . " article_number VARCHAR(100) NOT NULL, name VARCHAR(500) NOT NULL, quantity BIGINT NOT NULL,"
                . " price $money NOT NULL, vat_rate $money NOT NULL, options $text NOT NULL,"
                . " line_total $money NOT NULL, PRIMARY KEY (order_id, position))$table",
            "CREATE TABLE IF NOT EXISTS ordivo_files (id $id, order_id $ref NOT NULL, name VARCHAR(255) NOT NULL,"
                . " stored CHAR(32) NOT NULL, size BIGINT NOT NULL)$table",
            "CREATE INDEX IF NOT EXISTS ordivo_files_order ON ordivo_files (order_id)",
            "CREATE TABLE IF NOT EXISTS ordivo_outbox (id $id, order_id $ref NOT NULL, kind VARCHAR(16) NOT NULL,"
                . " message $text NOT NULL, state VARCHAR(16) NOT NULL, attempts INTEGER NOT NULL,"
                . " next_try BIGINT NOT NULL, claimed_until BIGINT NULL, last_error VARCHAR(500) NULL,"
                . " created_at BIGINT NOT NULL, sent_at BIGINT NULL)$table",
            "CREATE INDEX IF NOT EXISTS ordivo_outbox_due ON ordivo_outbox (state, next_try)",
            "CREATE INDEX IF NOT EXISTS ordivo_outbox_order ON ordivo_outbox (order_id)",
            "CREATE TABLE IF NOT EXISTS ordivo_logins (ip_key CHAR(64) NOT NULL, at BIGINT NOT NULL)$table",
            "CREATE INDEX IF NOT EXISTS ordivo_logins_key ON ordivo_logins (ip_key, at)",
        ],
    ];
}

/** A visit token as the page makes it (32 lowercase hex digits), else null. */
function validToken($token): ?string
{
    return is_string($token) && preg_match('/^[0-9a-f]{32}$/', $token) ? $token : null;
}

/**
 * Whether a number format is "{JJJJ}" for the year and one "{N…}" for the
 * running number, with letters, digits and "/._-" around them.
 */
function validNumberFormat(string $format): bool
{
    return preg_match('~^[A-Za-z0-9/._-]*\{N{1,12}\}[A-Za-z0-9/._-]*$~', str_replace('{JJJJ}', '0000', $format)) === 1;
}

/** "{JJJJ}" becomes the year, "{N…}" the number padded to as many digits as there are N. */
function formatNumber(string $format, int $value, int $now): string
{
    $withYear = str_replace('{JJJJ}', date('Y', $now), $format);
    return (string) preg_replace_callback('/\{(N+)\}/', function (array $m) use ($value): string {
        return str_pad((string) $value, strlen($m[1]), '0', STR_PAD_LEFT);
    }, $withYear);
}

/** An order line's options as one line of text: "Farbe: Rot; Gravur: Anna". */
function optionsText(array $options): string
{
    $parts = [];
    foreach ($options as $option) {
        $value = trim((string) ($option['wert'] ?? ''));
        if ($value !== '') {
            $parts[] = trim((string) ($option['name'] ?? '')) . ': ' . str_replace(["\r\n", "\r", "\n"], ' ', $value);
        }
    }
    return implode('; ', $parts);
}

/**
 * The package's settings: the owner's formmail-config.php with the generated
 * formmail-daten.php over it. An old package has only formmail-config.php,
 * which then holds both. Null when the configuration is missing.
 */
function loadPackageConfig(string $dir): ?array
{
    if (!defined('ORDIVO_FORMMAILER')) {
        define('ORDIVO_FORMMAILER', true);
    }
    $config = is_file($dir . '/formmail-config.php') ? include $dir . '/formmail-config.php' : null;
    if (!is_array($config)) {
        return null;
    }
    $data = is_file($dir . '/formmail-daten.php') ? include $dir . '/formmail-daten.php' : null;
    $settings = is_array($data) ? array_replace($config, $data) : $config;
    $settings['_daten'] = is_array($data);
    return $settings;
}

/** The data folder: a name beside the script or an absolute path outside the web root; null when none. */
function dataFolder(string $dir, array $settings): ?string
{
    $name = trim((string) ($settings['datenordner'] ?? ''));
    if ($name === '') {
        return null;
    }
    if ($name[0] === '/') {
        return rtrim($name, '/');
    }
    $base = basename($name);
    return $base === '.' || $base === '..' ? null : rtrim($dir, '/') . '/' . $base;
}
