<?php
// The owner's order book: who gets in, what a change needs, what the pages
// show and what the CSV holds when a spreadsheet reads it back.

use Ordivo\FormMailer\OrderBook;
use Ordivo\FormMailer\OrderStore;
use Ordivo\FormMailer\BookResponse;
use PHPUnit\Framework\TestCase;

use function Ordivo\FormMailer\csvText;
use function Ordivo\FormMailer\ordersCsv;

final class OrderBookTest extends TestCase
{
    private const PASSWORD = 'Kaffee&Kuchen 2026';
    private const NOW = 1780000000;

    /** @var string */
    private $dir;
    /** @var OrderStore */
    private $store;
    /** @var array */
    private $session = [];
    /** @var array */
    private $sent = [];
    /** @var array */
    private $logged = [];
    /** @var int */
    private $newIds = 0;
    /** @var bool */
    private $transportDown = false;
    /** @var array */
    private $ids = [];

    protected function setUp(): void
    {
        $this->dir = sys_get_temp_dir() . '/ordivo-book-' . bin2hex(random_bytes(6));
        mkdir($this->dir, 0700);
        $this->store = OrderStore::open([], $this->dir . '/daten');
        $upload = $this->dir . '/upload.tmp';
        file_put_contents($upload, '<html><script>alert(1)</script></html>');
        $orders = [
            ['Anna <script>x</script>', 'anna@example.com', [[2, 4.5, 'Tasse', '=HYPERLINK("x")']], [[$upload, 'bild "1".html']]],
            ['Bernd', 'bernd@example.com', [[1, 20.0, 'Kanne', ''], [3, 0.1, 'Löffel', '']], []],
        ];
        foreach ($orders as $n => [$name, $email, $lines, $files]) {
            $order = ['name' => $name, 'email' => $email, 'fields' => ['name' => $name, 'email' => $email], 'total' => 0.0,
                'vat' => 0.0, 'lines' => []];
            foreach ($lines as [$count, $price, $article, $option]) {
                $order['lines'][] = ['nummer' => 'N' . $article, 'name' => $article, 'menge' => $count, 'preis' => $price,
                    'mwst' => 19.0, 'optionen' => $option === '' ? [] : [['name' => 'Gravur', 'wert' => $option]],
                    'summe' => $count * $price];
                $order['total'] += $count * $price;
            }
            $this->ids[] = $this->store->storeOrder($order, null, self::NOW - 100 + $n, $files, function (string $number): array {
                return [['kind' => 'shop', 'subject' => "Bestellung $number"]];
            })['id'];
        }
    }

    protected function tearDown(): void
    {
        exec('rm -rf ' . escapeshellarg($this->dir));
    }

    private function book(string $hash = null): OrderBook
    {
        // A low cost keeps the test quick; verifying works the same.
        static $quick = null;
        $quick = $quick ?? password_hash(self::PASSWORD, PASSWORD_BCRYPT, ['cost' => 4]);
        $config = ['passwort_hash' => $hash ?? $quick, 'ip_secret' => 'geheim'];
        return new OrderBook($config, $this->store, function (array $message): void {
            if ($this->transportDown) {
                throw new RuntimeException('SMTP Error: Could not connect');
            }
            $this->sent[] = $message['subject'];
        }, function (int $status, string $reason): void {
            $this->logged[] = $reason;
        }, function (): void {
            $this->newIds++;
        });
    }

    private function get(array $query, int $later = 0, string $ip = '192.0.2.7'): BookResponse
    {
        return $this->book()->handle('GET', $query, [], $this->session, $ip, self::NOW + $later);
    }

    private function post(array $form, int $later = 0, string $ip = '192.0.2.7', bool $withToken = true): BookResponse
    {
        if ($withToken) {
            $form['csrf'] = $this->session['csrf'] ?? '';
        }
        return $this->book()->handle('POST', [], $form, $this->session, $ip, self::NOW + $later);
    }

    private function login(string $password = self::PASSWORD, int $later = 0, string $ip = '192.0.2.7'): BookResponse
    {
        $this->get([], $later, $ip);
        return $this->post(['aktion' => 'anmelden', 'passwort' => $password], $later, $ip);
    }

    public function testWithoutAPasswordTheBookIsLocked(): void
    {
        $response = $this->book('')->handle('GET', [], [], $this->session, '192.0.2.7', self::NOW);
        $this->assertSame(403, $response->status);
        $this->assertStringContainsString('kein Passwort vergeben', $response->body);
        $response = $this->book('')->handle('POST', [], ['aktion' => 'anmelden', 'passwort' => ''], $this->session, '192.0.2.7', self::NOW);
        $this->assertStringNotContainsString('Anna', $response->body);
    }

    public static function requestsWithoutLogin(): array
    {
        return [
            'list' => ['GET', []],
            'detail' => ['GET', ['id' => 'FIRST']],
            'download' => ['GET', ['id' => 'FIRST', 'datei' => '1']],
            'csv' => ['GET', ['csv' => '1']],
            'delete' => ['POST', ['aktion' => 'loeschen', 'id' => 'FIRST']],
            'mark done' => ['POST', ['aktion' => 'erledigt', 'id' => 'FIRST']],
        ];
    }

    /** @dataProvider requestsWithoutLogin */
    public function testNothingIsReachableWithoutLogin(string $method, array $values): void
    {
        $values = array_map(fn ($v) => $v === 'FIRST' ? (string) $this->ids[0] : $v, $values);
        if ($method === 'GET') {
            $response = $this->get($values);
        } else {
            $this->get([]);
            $response = $this->post($values);
        }
        $this->assertContains($response->status, [200, 403]);
        $this->assertNull($response->file);
        $this->assertStringContainsString('type="password"', $response->body);
        $this->assertStringNotContainsString('Anna', $response->body);
        $this->assertSame('neu', $this->store->order($this->ids[0])['status']);
    }

    public function testLoginGivesANewSessionAndTheList(): void
    {
        $wrong = $this->login('falsch');
        $this->assertSame(403, $wrong->status);
        $this->assertStringContainsString('Das Passwort ist falsch.', $wrong->body);
        $this->assertSame(0, $this->newIds);

        $tokenBefore = $this->session['csrf'];
        $right = $this->login();
        $this->assertSame(303, $right->status);
        $this->assertSame(1, $this->newIds, 'a new session id at login');
        $this->assertNotSame($tokenBefore, $this->session['csrf']);

        $list = $this->get([]);
        $this->assertStringContainsString('Anna &lt;script&gt;x&lt;/script&gt;', $list->body);
        $this->assertStringNotContainsString('<script>', $list->body);
        $this->assertMatchesRegularExpression('/Bernd.*Anna/s', $list->body, 'newest first');
        $this->assertStringContainsString('Mail wartet', $list->body);

        $this->post(['aktion' => 'abmelden']);
        $this->assertStringContainsString('type="password"', $this->get([])->body);
    }

    public function testFiveWrongPasswordsPauseLoginsFromThatAddressForFifteenMinutes(): void
    {
        for ($n = 0; $n < 5; $n++) {
            $this->assertSame(403, $this->login('falsch', $n)->status);
        }
        $locked = $this->login(self::PASSWORD, 10);
        $this->assertSame(429, $locked->status, 'even the right password waits');
        $this->assertStringContainsString('15 Minuten', $locked->body);
        $this->assertContains('order book: login refused, too many failed logins', $this->logged);
        $this->assertSame(303, $this->login(self::PASSWORD, 10, '192.0.2.99')->status, 'another address is not paused');
        $this->session = [];
        $this->assertSame(303, $this->login(self::PASSWORD, 4 + 15 * 60 + 1)->status);
    }

    public function testASessionEndsAfterThirtyMinutesIdle(): void
    {
        $this->login();
        $this->assertStringContainsString('Bernd', $this->get([], 30 * 60)->body);
        $this->assertStringContainsString('Bernd', $this->get([], 60 * 60)->body, 'each request counts as activity');
        $this->assertStringContainsString('type="password"', $this->get([], 90 * 60 + 1)->body);
    }

    public function testAChangeWithoutTheFormTokenIsRefused(): void
    {
        $this->login();
        $forged = $this->post(['aktion' => 'loeschen', 'id' => (string) $this->ids[0], 'csrf' => 'x'], 0, '192.0.2.7', false);
        $this->assertSame(403, $forged->status);
        $missing = $this->post(['aktion' => 'erledigt', 'id' => (string) $this->ids[0]], 0, '192.0.2.7', false);
        $this->assertSame(403, $missing->status);
        $order = $this->store->order($this->ids[0]);
        $this->assertSame('neu', $order['status']);
    }

    public function testDetailShowsTheOrderAndOffersTheFileAsADownload(): void
    {
        $this->login();
        $detail = $this->get(['id' => (string) $this->ids[0]]);
        $this->assertStringContainsString('Bestellung ' . date('Y', self::NOW) . '-00001', $detail->body);
        $this->assertStringContainsString('Gravur: =HYPERLINK(&quot;x&quot;)', $detail->body);
        $this->assertStringContainsString('bild &quot;1&quot;.html', $detail->body);
        preg_match('/datei=(\d+)/', $detail->body, $m);

        $download = $this->get(['id' => (string) $this->ids[0], 'datei' => $m[1]]);
        $this->assertSame(200, $download->status);
        $this->assertSame('application/octet-stream', $download->headers['Content-Type']);
        $this->assertStringStartsWith('attachment; filename="bild__1_.html"', $download->headers['Content-Disposition']);
        $this->assertSame('nosniff', $download->headers['X-Content-Type-Options']);
        $this->assertSame('<html><script>alert(1)</script></html>', file_get_contents($download->file));
        $this->assertSame(404, $this->get(['id' => (string) $this->ids[1], 'datei' => $m[1]])->status, "not through another order");
    }

    public function testMarkResendAndDelete(): void
    {
        $this->login();
        $first = (string) $this->ids[0];
        $this->post(['aktion' => 'erledigt', 'id' => $first]);
        $this->assertSame('erledigt', $this->store->order($this->ids[0])['status']);
        $this->post(['aktion' => 'neu', 'id' => $first]);
        $this->assertSame('neu', $this->store->order($this->ids[0])['status']);

        $this->transportDown = true;
        $failed = $this->post(['aktion' => 'senden', 'id' => $first]);
        $this->assertStringEndsWith('meldung=fehler', $failed->headers['Location']);
        $this->transportDown = false;
        $sent = $this->post(['aktion' => 'senden', 'id' => $first]);
        $this->assertStringEndsWith('meldung=gesendet', $sent->headers['Location']);
        $this->assertSame(['Bestellung ' . date('Y', self::NOW) . '-00001'], $this->sent, "only this order's mail");
        $this->post(['aktion' => 'senden', 'id' => $first]);
        $this->assertCount(2, $this->sent, 'sent again on request');

        $ask = $this->get(['id' => $first, 'loeschen' => '1']);
        $this->assertStringContainsString('Endgültig löschen', $ask->body);
        $this->assertNotNull($this->store->order($this->ids[0]), 'asking deletes nothing');
        $path = $this->store->filePath($this->store->order($this->ids[0])['files'][0]['stored']);
        $this->post(['aktion' => 'loeschen', 'id' => $first]);
        $this->assertNull($this->store->order($this->ids[0]));
        $this->assertFileDoesNotExist($path);
    }

    public function testTheCsvReadsBackWithTheSameOrdersAndSums(): void
    {
        $this->login();
        $response = $this->get(['csv' => '1']);
        $this->assertSame('text/csv; charset=utf-8', $response->headers['Content-Type']);
        $this->assertStringStartsWith("\xEF\xBB\xBF", $response->body);
        $rows = [];
        $handle = fopen('php://temp', 'w+');
        fwrite($handle, substr($response->body, 3));
        rewind($handle);
        while (($row = fgetcsv($handle, 0, ';', '"', '')) !== false) {
            $rows[] = $row;
        }
        $head = array_shift($rows);
        $rows = array_map(fn ($row) => array_combine($head, $row), $rows);
        $this->assertCount(3, $rows, 'one row per order line');
        $this->assertSame(2, count(array_unique(array_column($rows, 'Bestellnummer'))));
        $sum = array_sum(array_map(fn ($row) => (float) str_replace(',', '.', $row['Summe']), $rows));
        $this->assertEqualsWithDelta(9.0 + 20.0 + 0.3, $sum, 1e-9);
        $this->assertSame(['20,00', '0,10', '4,50'], array_column($rows, 'Einzelpreis'));
        $this->assertSame('Gravur: =HYPERLINK("x")', $rows[2]['Optionen']);
        $this->assertSame(['Bernd', 'Bernd', 'Anna <script>x</script>'], array_column($rows, 'Name'));
    }

    public function testTheCsvFollowsTheSearch(): void
    {
        $this->login();
        $csv = $this->get(['csv' => '1', 'suche' => 'bernd'])->body;
        $this->assertStringContainsString('Bernd', $csv);
        $this->assertStringNotContainsString('Anna', $csv);
    }

    public static function formulaValues(): array
    {
        return [
            'equals' => ['=1+2', "'=1+2"],
            'plus' => ['+49 30 1234', "'+49 30 1234"],
            'minus' => ['-2+3', "'-2+3"],
            'at' => ['@SUM(A1)', "'@SUM(A1)"],
            'tab' => ["\t=1", "'\t=1"],
            'plain text' => ['Anna = Berta', 'Anna = Berta'],
            'empty' => ['', ''],
        ];
    }

    /** @dataProvider formulaValues */
    public function testFormulaLikeValuesAreMadeSafe(string $value, string $expected): void
    {
        $this->assertSame($expected, csvText($value));
        $csv = ordersCsv([['number' => '1', 'created_at' => 0, 'name' => $value, 'email' => '', 'status' => 'neu', 'total' => -1.5,
            'quantity' => null, 'article_number' => null, 'article' => null, 'options' => null, 'price' => null,
            'vat_rate' => null, 'line_total' => null]]);
        $row = str_getcsv(explode("\n", $csv)[1], ';', '"', '');
        $this->assertSame($expected, $row[2]);
        $this->assertSame('-1,50', $row[5], 'a negative amount stays a number');
    }
}
