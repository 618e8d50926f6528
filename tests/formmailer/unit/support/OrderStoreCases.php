<?php
// The order store's cases, run once against an SQLite file and once against
// a MariaDB server: the same code and schema must behave the same on both.

use Ordivo\FormMailer\OrderStore;
use Ordivo\FormMailer\StoreFailure;
use PHPUnit\Framework\TestCase;

use const Ordivo\FormMailer\OUTBOX_CLAIM;
use const Ordivo\FormMailer\OUTBOX_PAUSES;
use const Ordivo\FormMailer\SCHEMA_VERSION;

abstract class OrderStoreCases extends TestCase
{
    /** @var string */
    protected $dir;

    /** The configuration's 'datenbank' entry of a new, empty database. */
    abstract protected function database(): array;

    protected function setUp(): void
    {
        $this->dir = sys_get_temp_dir() . '/ordivo-orders-' . bin2hex(random_bytes(6));
        mkdir($this->dir, 0700);
    }

    protected function tearDown(): void
    {
        exec('rm -rf ' . escapeshellarg($this->dir));
    }

    protected function config(array $extra = []): array
    {
        return $extra + ['datenbank' => $this->db ?? ($this->db = $this->database())];
    }

    /** @var array|null */
    private $db;

    protected function open(array $extra = []): OrderStore
    {
        return OrderStore::open($this->config($extra), $this->dir . '/daten');
    }

    protected static function order(string $name = 'Anna Muster', string $email = 'anna@example.com'): array
    {
        return [
            'name' => $name,
            'email' => $email,
            'fields' => ['name' => $name, 'email' => $email, 'strasse' => 'Weg 1'],
            'lines' => [
                ['nummer' => 'A-1', 'name' => 'Tasse', 'menge' => 3, 'preis' => 4.5, 'mwst' => 19.0,
                    'optionen' => [['name' => 'Farbe', 'wert' => 'Rot']], 'summe' => 13.5],
                ['nummer' => 'B-2', 'name' => 'Kanne', 'menge' => 1, 'preis' => 20.0, 'mwst' => 7.0,
                    'optionen' => [], 'summe' => 20.0],
            ],
            'total' => 33.5, 'vat' => 3.46, 'net' => 30.04, 'gross' => true,
        ];
    }

    /** Queues a shop mail and a copy that name the order number. */
    protected static function mails(): callable
    {
        return function (string $number, array $attachments): array {
            return [
                ['kind' => 'shop', 'subject' => "Bestellung $number – Shop", 'attachments' => $attachments],
                ['kind' => 'kopie', 'subject' => "Bestellung $number – Shop"],
            ];
        };
    }

    private function rows(OrderStore $store, string $sql): array
    {
        return $store->pdo()->query($sql)->fetchAll(PDO::FETCH_ASSOC);
    }

    public function testTheSchemaIsCreatedOnFirstUseAndOnlyOnce(): void
    {
        $store = $this->open();
        $this->assertSame(SCHEMA_VERSION, $store->schemaVersion());
        $again = $this->open();
        $this->assertSame(SCHEMA_VERSION, $again->schemaVersion());
        $this->assertCount(1, $this->rows($again, 'SELECT version FROM ordivo_schema'));
        $stored = $again->storeOrder(self::order(), null, 1767225600, [], self::mails());
        $this->assertNotNull($store->order($stored['id']), 'both connections see one schema');
    }

    public function testAnOrderIsStoredWithLinesFilesAndMails(): void
    {
        $upload = $this->dir . '/upload.tmp';
        file_put_contents($upload, "%PDF-1.4 Gutschein\n");
        $store = $this->open();
        $stored = $store->storeOrder(self::order('Jörg Ä<b>'), null, mktime(12, 0, 0, 3, 1, 2026),
            [[$upload, 'gutschein.pdf']], self::mails());

        $this->assertSame(['id' => $stored['id'], 'number' => '2026-00001', 'duplicate' => false], $stored);
        $order = $store->order($stored['id']);
        $this->assertSame('Jörg Ä<b>', $order['name']);
        $this->assertSame('neu', $order['status']);
        $this->assertSame(['name' => 'Jörg Ä<b>', 'email' => 'anna@example.com', 'strasse' => 'Weg 1'], $order['data']['fields']);
        $this->assertEqualsWithDelta(33.5, (float) $order['total'], 1e-9);
        $lines = $this->rows($store, 'SELECT article_number, quantity, options, line_total FROM ordivo_order_lines ORDER BY position');
        $this->assertSame(['A-1', 'B-2'], array_column($lines, 'article_number'));
        $this->assertSame('Farbe: Rot', $lines[0]['options']);
        $this->assertEquals([3, 1], array_column($lines, 'quantity'));

        $this->assertCount(1, $order['files']);
        $path = $store->filePath($order['files'][0]['stored']);
        $this->assertSame("%PDF-1.4 Gutschein\n", file_get_contents($path));
        $this->assertStringStartsWith($this->dir . '/daten/', $path);
        $this->assertSame(['wartet', 'wartet'], array_column($order['mails'], 'state'));
        $queued = array_map(fn ($row) => json_decode($row['message'], true),
            $this->rows($store, 'SELECT message FROM ordivo_outbox ORDER BY id'));
        $this->assertSame('Bestellung 2026-00001 – Shop', $queued[0]['subject']);
        $this->assertSame([[$order['files'][0]['stored'], 'gutschein.pdf', 'application/octet-stream']], $queued[0]['attachments']);
    }

    public static function numberFormats(): array
    {
        return [
            'default' => [null, ['2026-00001', '2026-00002']],
            'prefix and four digits' => ['B-{JJJJ}/{NNNN}', ['B-2026/0001', 'B-2026/0002']],
            'no year' => ['{NNNNNN}', ['000001', '000002']],
            'two numbers fall back' => ['{JJJJ}-{NN}x{NN}', ['2026-00001', '2026-00002']],
            'no number falls back' => ['{JJJJ}', ['2026-00001', '2026-00002']],
        ];
    }

    /** @dataProvider numberFormats */
    public function testNumbersFollowTheConfiguredFormat(?string $format, array $expected): void
    {
        $store = $this->open($format === null ? [] : ['bestellnummer_format' => $format]);
        $now = mktime(12, 0, 0, 6, 1, 2026);
        $numbers = [];
        foreach ($expected as $ignored) {
            $numbers[] = $store->storeOrder(self::order(), null, $now, [], self::mails())['number'];
        }
        $this->assertSame($expected, $numbers);
    }

    public function testTheCountStartsAgainWithTheYear(): void
    {
        $store = $this->open();
        $store->storeOrder(self::order(), null, mktime(12, 0, 0, 12, 31, 2026), [], self::mails());
        $store->storeOrder(self::order(), null, mktime(12, 0, 0, 12, 31, 2026), [], self::mails());
        $this->assertSame('2027-00001', $store->storeOrder(self::order(), null, mktime(12, 0, 0, 1, 1, 2027), [], self::mails())['number']);
    }

    public function testTheSameTokenGivesTheSameOrderAndNoNewMail(): void
    {
        $store = $this->open();
        $token = str_repeat('ab', 16);
        $first = $store->storeOrder(self::order(), $token, 1767225600, [], self::mails());
        $upload = $this->dir . '/again.tmp';
        file_put_contents($upload, 'x');
        $again = $store->storeOrder(self::order(), $token, 1767225660, [[$upload, 'a.pdf']], self::mails());

        $this->assertSame([$first['id'], $first['number'], true], [$again['id'], $again['number'], $again['duplicate']]);
        $this->assertSame('1', (string) $store->pdo()->query('SELECT COUNT(*) FROM ordivo_orders')->fetchColumn());
        $this->assertSame('2', (string) $store->pdo()->query('SELECT COUNT(*) FROM ordivo_outbox')->fetchColumn());
        $this->assertSame([], glob($this->dir . '/daten/dateien/[0-9a-f]*') ?: [], "the repeated post's file is not kept");
        // Without a token, or with one that is not a token, every post is an order.
        $store->storeOrder(self::order(), null, 1767225600, [], self::mails());
        $store->storeOrder(self::order(), 'not-a-token', 1767225600, [], self::mails());
        $this->assertSame('3', (string) $store->pdo()->query('SELECT COUNT(*) FROM ordivo_orders')->fetchColumn());
    }

    public function testParallelPostsGetDistinctGaplessNumbersAndOneOrderPerToken(): void
    {
        $this->open();
        $workers = [];
        $config = base64_encode(json_encode($this->config()));
        $shared = str_repeat('cd', 16);
        for ($n = 0; $n < 4; $n++) {
            $workers[] = proc_open([PHP_BINARY, __DIR__ . '/store_worker.php', $config, $this->dir . '/daten', '15', $shared],
                [1 => ['pipe', 'w'], 2 => ['pipe', 'w']], $pipes);
            $outputs[] = $pipes;
        }
        $numbers = [];
        foreach ($workers as $n => $worker) {
            $out = stream_get_contents($outputs[$n][1]);
            $err = stream_get_contents($outputs[$n][2]);
            $this->assertSame(0, proc_close($worker), $err);
            $numbers = array_merge($numbers, json_decode($out, true));
        }
        // 15 own orders each plus one post of the shared token per worker.
        $this->assertCount(64, $numbers);
        $unique = array_unique($numbers);
        $this->assertCount(61, $unique, 'the four posts of one token share a number');
        sort($unique);
        $expected = array_map(fn ($n) => sprintf('%s-%05d', date('Y'), $n), range(1, 61));
        $this->assertSame($expected, array_values($unique));
        $store = $this->open();
        $this->assertSame('61', (string) $store->pdo()->query('SELECT COUNT(*) FROM ordivo_orders')->fetchColumn());
        $this->assertSame('122', (string) $store->pdo()->query('SELECT COUNT(*) FROM ordivo_outbox')->fetchColumn());
    }

    public function testAnOrderThatCannotBeStoredLeavesNothingBehind(): void
    {
        $store = $this->open();
        $upload = $this->dir . '/upload.tmp';
        file_put_contents($upload, 'x');
        try {
            $store->storeOrder(self::order(), null, 1767225600, [[$upload, 'a.pdf']], function (): array {
                throw new RuntimeException('mail text broken');
            });
            $this->fail('no error');
        } catch (RuntimeException $expected) {
            $this->assertSame('mail text broken', $expected->getMessage());
        }
        $this->assertSame('0', (string) $store->pdo()->query('SELECT COUNT(*) FROM ordivo_orders')->fetchColumn());
        $this->assertSame([], glob($this->dir . '/daten/dateien/[0-9a-f]*') ?: []);
        // The number was not used up.
        $this->assertSame(date('Y', 1767225600) . '-00001', $store->storeOrder(self::order(), null, 1767225600, [], self::mails())['number']);
    }

    public function testSentMailsAreMarkedAndNotSentAgain(): void
    {
        $store = $this->open();
        $stored = $store->storeOrder(self::order(), null, 1000, [], self::mails());
        $sent = [];
        $send = function (array $message) use (&$sent): void {
            $sent[] = $message['kind'];
        };
        $this->assertSame(['sent' => 2, 'failed' => 0], $store->processOutbox($send, 1000));
        $this->assertSame(['sent' => 0, 'failed' => 0], $store->processOutbox($send, 100000));
        $this->assertSame(['shop', 'kopie'], $sent);
        $this->assertSame(['gesendet', 'gesendet'], array_column($store->order($stored['id'])['mails'], 'state'));
        $this->assertSame(['waiting' => 0, 'error' => null], $store->outboxState());
    }

    public function testAFailedMailIsRetriedWithGrowingPausesUntilItCountsAsFailed(): void
    {
        $store = $this->open();
        $stored = $store->storeOrder(self::order(), null, 0, [], function (string $number): array {
            return [['kind' => 'shop']];
        });
        $tries = 0;
        $failing = function () use (&$tries): void {
            $tries++;
            throw new RuntimeException("SMTP connect() failed\r\nto host");
        };
        $now = 0;
        foreach (OUTBOX_PAUSES as $pause) {
            $this->assertSame(1, $store->processOutbox($failing, $now)['failed']);
            $this->assertSame(0, $store->processOutbox($failing, $now + $pause - 1)['failed'], "not before $pause s");
            $now += $pause;
        }
        $this->assertSame(['waiting' => 1, 'error' => 'SMTP connect() failed to host'], $store->outboxState());
        $this->assertSame(1, $store->processOutbox($failing, $now)['failed']);
        $this->assertSame('fehler', $store->order($stored['id'])['mails'][0]['state']);
        $this->assertSame(0, $store->processOutbox($failing, $now + 10 ** 8)['failed'], 'a failed mail waits for the owner');
        $this->assertSame(count(OUTBOX_PAUSES) + 1, $tries);

        $this->assertSame(1, $store->requeue($stored['id'], $now));
        $this->assertSame(['sent' => 1, 'failed' => 0], $store->processOutbox(function (): void {
        }, $now));
    }

    public function testAMailIsSentByOneProcessOnlyAndRetriedAfterACrash(): void
    {
        $store = $this->open();
        $store->storeOrder(self::order(), null, 1000, [], function (): array {
            return [['kind' => 'shop']];
        });
        $other = $this->open();
        $sends = 0;
        // While this process sends, another request works through the outbox.
        $store->processOutbox(function () use ($other, &$sends): void {
            $sends++;
            $other->processOutbox(function () use (&$sends): void {
                $sends++;
            }, 1000);
        }, 1000);
        $this->assertSame(1, $sends);

        $store->storeOrder(self::order(), null, 2000, [], function (): array {
            return [['kind' => 'shop']];
        });
        // A process that dies between sending and marking...
        $crash = proc_open([PHP_BINARY, __DIR__ . '/outbox_crash.php', base64_encode(json_encode($this->config())),
            $this->dir . '/daten', '2000'], [2 => ['pipe', 'w']], $pipes);
        $this->assertSame(3, proc_close($crash));
        // ...leaves its mail held for a while, then due again: repeated, not lost.
        $noop = function (): void {
        };
        $this->assertSame(0, $store->processOutbox($noop, 2000 + OUTBOX_CLAIM - 1)['sent']);
        $this->assertSame(1, $store->processOutbox($noop, 2000 + OUTBOX_CLAIM)['sent']);
        $this->assertSame(0, $store->outboxState()['waiting']);
    }

    public function testTheBatchIsBounded(): void
    {
        $store = $this->open();
        for ($n = 0; $n < 4; $n++) {
            $store->storeOrder(self::order(), null, 1000 + $n, [], self::mails());
        }
        $order = [];
        $this->assertSame(3, $store->processOutbox(function (array $message) use (&$order): void {
            $order[] = $message['subject'];
        }, 2000, 3)['sent']);
        $this->assertSame(['Bestellung 1970-00001 – Shop', 'Bestellung 1970-00001 – Shop', 'Bestellung 1970-00002 – Shop'], $order,
            'oldest first');
        $this->assertSame(5, $store->outboxState()['waiting']);
    }

    public static function listings(): array
    {
        return [
            'all, newest first' => ['', '', ['2026-00004', '2026-00003', '2026-00002', '2026-00001']],
            'name, any case' => ['BERTA', '', ['2026-00002']],
            'e-mail part' => ['@shop.example', '', ['2026-00004', '2026-00003']],
            'number' => ['00003', '', ['2026-00003']],
            'like signs are plain text' => ['100%_', '', ['2026-00004']],
            'done' => ['', 'erledigt', ['2026-00001']],
            'new' => ['', 'neu', ['2026-00004', '2026-00003', '2026-00002']],
            'mail waiting' => ['', 'wartet', ['2026-00004', '2026-00002']],
            'mail failed' => ['', 'fehler', ['2026-00003']],
            'search and filter' => ['shop', 'wartet', ['2026-00004']],
        ];
    }

    /** @dataProvider listings */
    public function testListSearchAndFilter(string $search, string $status, array $expected): void
    {
        $store = $this->open();
        $now = mktime(12, 0, 0, 5, 1, 2026);
        $ids = [];
        foreach ([['Anna', 'anna@example.com'], ['Berta', 'berta@example.com'], ['Carl', 'carl@shop.example'],
            ['Dora 100%_', 'dora@shop.example']] as $n => [$name, $email]) {
            $ids[] = $store->storeOrder(self::order($name, $email), null, $now + $n, [], function (): array {
                return [['kind' => 'shop']];
            })['id'];
        }
        $store->setStatus($ids[0], 'erledigt');
        // Anna's mail went out; Carl's failed for good.
        $store->processOutbox(function (): void {
        }, $now, 1);
        $store->pdo()->exec("UPDATE ordivo_outbox SET state = 'fehler' WHERE order_id = " . $ids[2]);

        $page = $store->listOrders($search, $status, 50, 0);
        $this->assertSame($expected, array_column($page['rows'], 'number'));
        $this->assertSame(count($expected), $page['total']);
        $paged = $store->listOrders($search, $status, 1, 1);
        $this->assertSame(array_slice($expected, 1, 1), array_column($paged['rows'], 'number'));
    }

    public function testDeletingAnOrderRemovesItsFilesAndMails(): void
    {
        $store = $this->open();
        $upload = $this->dir . '/upload.tmp';
        file_put_contents($upload, 'x');
        $kept = $store->storeOrder(self::order(), null, 1000, [], self::mails());
        $gone = $store->storeOrder(self::order(), null, 1000, [[$upload, 'a.pdf']], self::mails());
        $path = $store->filePath($store->order($gone['id'])['files'][0]['stored']);
        $store->deleteOrder($gone['id']);
        $this->assertNull($store->order($gone['id']));
        $this->assertFileDoesNotExist($path);
        $this->assertNotNull($store->order($kept['id']));
        foreach (['ordivo_outbox' => 2, 'ordivo_order_lines' => 2, 'ordivo_files' => 0] as $table => $rows) {
            $this->assertSame((string) $rows, (string) $store->pdo()->query("SELECT COUNT(*) FROM $table")->fetchColumn(), $table);
        }
    }
}
