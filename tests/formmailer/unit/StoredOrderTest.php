<?php
// Whole requests against the order store: an order is kept before any mail,
// numbered, never taken twice for one visit, and its mails wait in the
// outbox while the transport fails.

use Ordivo\FormMailer\OrderStore;
use PHPUnit\Framework\TestCase;

use function Ordivo\FormMailer\withOrderNumber;

final class StoredOrderTest extends TestCase
{
    /** @var Shop[] */
    private $shops = [];

    private function shop(array $config = [], array $data = []): Shop
    {
        return $this->shops[] = new Shop($config + ['sendungen_pro_stunde' => 0, 'outbox_schluessel' => 'cron-4711'], $data);
    }

    protected function tearDown(): void
    {
        foreach ($this->shops as $shop) {
            $shop->remove();
        }
    }

    private function orders(Shop $shop): OrderStore
    {
        return OrderStore::open([], $shop->dir . '/daten-test');
    }

    public function testTheOrderIsStoredWithWhatTheMailHolds(): void
    {
        $shop = $this->shop([], ['ip_informationen' => true]);
        $shop->order(Shop::post(['b_gesamt' => '30,00']), [], ['HTTP_USER_AGENT' => 'Testbrowser']);
        $order = $this->orders($shop)->order(1);
        $this->assertSame('2023-00001', $order['number']);
        $this->assertSame(['Erika Mustermann', 'erika@example.com'], [$order['name'], $order['email']]);
        $data = $order['data'];
        $this->assertEqualsWithDelta(29.0, $data['total'], 1e-9);
        $this->assertSame(['T-1', 'K-1'], array_column($data['lines'], 'nummer'));
        $this->assertSame(['bestellung@example.com'], $data['empfaenger']);
        $this->assertSame('Erika Mustermann', $data['fields']['name']);
        $this->assertStringContainsString('30,00', $data['hinweise'][0], "the page's differing total is kept");
        $this->assertSame('192.0.2.7', $data['absender']['IP-Adresse']);
        $this->assertSame(['gesendet', 'gesendet'], array_column($order['mails'], 'state'));
    }

    public function testTheIpIsKeptOnlyWhenThePageAsksForIt(): void
    {
        $shop = $this->shop([], ['ip_informationen' => false]);
        $shop->order(Shop::post());
        $this->assertSame([], $this->orders($shop)->order(1)['data']['absender']);
        $this->assertStringNotContainsString('192.0.2.7', $shop->storedText());
    }

    public static function thanksAddresses(): array
    {
        return [
            'plain' => ['https://shop.example/danke.html', 'https://shop.example/danke.html?bestellung=2026-00042'],
            'with a query' => ['https://shop.example/danke.php?shop=1', 'https://shop.example/danke.php?shop=1&bestellung=2026-00042'],
            'with a fragment' => ['https://shop.example/danke.html#oben', 'https://shop.example/danke.html?bestellung=2026-00042#oben'],
            'ending in ?' => ['https://shop.example/danke.php?', 'https://shop.example/danke.php?bestellung=2026-00042'],
        ];
    }

    /** @dataProvider thanksAddresses */
    public function testTheNumberIsAppendedToTheThankYouAddress(string $thanks, string $expected): void
    {
        $this->assertSame($expected, withOrderNumber($thanks, '2026-00042'));
    }

    public function testTheScriptsOwnThankYouPageShowsTheNumber(): void
    {
        $shop = $this->shop();
        $response = $shop->order(Shop::post(['settings_thanks' => null]));
        $this->assertSame(200, $response->status);
        $this->assertStringContainsString('Ihre Bestellnummer: 2023-00001.', $response->body);
    }

    public function testAVisitOrdersOnceAndAnOldPageEveryTime(): void
    {
        $shop = $this->shop();
        $post = Shop::post();
        $first = $shop->order($post);
        $again = $shop->order($post);
        $this->assertSame($first->headers['Location'], $again->headers['Location']);
        $this->assertCount(2, $shop->sender->sent, 'the shop mail and the copy, once');

        $old = Shop::post(['bestell_token' => null, 'bestell_ende' => null, 'bestell_fingerprint' => null, 'email' => 'x@example.net']);
        $shop->order($old);
        $this->assertStringEndsWith('bestellung=2023-00003', $shop->order($old)->headers['Location']);
        $this->assertSame(3, $this->orders($shop)->listOrders('', '', 50, 0)['total']);
    }

    public function testAStoreThatCannotBeWrittenTakesNoOrderAndSendsNothing(): void
    {
        $shop = $this->shop(['datenbank' => ['dsn' => 'mysql:host=127.0.0.1;port=1;dbname=x', 'benutzer' => 'u', 'passwort' => 'geheim']]);
        $response = $shop->order(Shop::post());
        $this->assertSame(503, $response->status);
        $this->assertStringContainsString('kann gerade nicht angenommen werden', $response->body);
        $this->assertSame([], $shop->sender->sent);
        $this->assertMatchesRegularExpression('/ 503 data store failed: database unavailable \(\d+\)$/m', $shop->log());
        $this->assertStringNotContainsString('geheim', $shop->log());
    }

    public function testWaitingMailsGoOutAtTheNextOrderOnceTheTransportIsBack(): void
    {
        $shop = $this->shop();
        $shop->sender->failures = [1 => 'SMTP connect() failed'];
        $response = $shop->order(Shop::post(['email' => 'a@example.net']));
        $this->assertSame('https://shop.example/Danke.html?bestellung=2023-00001', $response->headers['Location']);
        $this->assertSame([], $shop->sender->sent, 'the copy waits behind the failed shop mail');

        $check = $shop->get(['action' => 'checkurl']);
        $this->assertStringContainsString('2 Mails warten auf den Versand', $check->body);
        $this->assertStringContainsString('SMTP connect() failed', $check->body);

        // The first pause has passed when the next customer orders.
        $shop->now += 60;
        $shop->order(Shop::post(['email' => 'b@example.net']));
        $subjects = array_map(fn ($mail) => $mail->subject . ' → ' . implode(',', $mail->to), $shop->sender->sent);
        sort($subjects);
        $this->assertSame([
            'Bestellung 2023-00001 – Bestellung im Teeladen → a@example.net',
            'Bestellung 2023-00001 – Bestellung im Teeladen → bestellung@example.com',
            'Bestellung 2023-00002 – Bestellung im Teeladen → b@example.net',
            'Bestellung 2023-00002 – Bestellung im Teeladen → bestellung@example.com',
        ], $subjects);
        $shop->now += 3600;
        $shop->order(Shop::post(['email' => 'c@example.net']));
        $this->assertCount(6, $shop->sender->sent, 'nothing sent twice');
    }

    public function testTheCronActionSendsWaitingMailsWithTheRightKeyOnly(): void
    {
        $shop = $this->shop([], ['kopie_an_kunden' => false]);
        $shop->sender->failures = [1 => 'down', 2 => 'down'];
        $shop->order(Shop::post());
        $shop->now += 60;
        $this->assertSame(403, $shop->get(['action' => 'outbox', 'key' => 'falsch'])->status);
        $this->assertSame(403, $shop->get(['action' => 'outbox'])->status);
        $this->assertStringContainsString('outbox run with a wrong key', $shop->log());
        // The second try fails as well: the pause grows to five minutes.
        $this->assertStringContainsString("fehlgeschlagen: 1\n", $shop->get(['action' => 'outbox', 'key' => 'cron-4711'])->body);
        $shop->now += 299;
        $this->assertStringContainsString("gesendet: 0\nfehlgeschlagen: 0\nwartend: 1\n", $shop->get(['action' => 'outbox', 'key' => 'cron-4711'])->body);
        $shop->now += 1;
        $this->assertStringContainsString("gesendet: 1\nfehlgeschlagen: 0\nwartend: 0\n", $shop->get(['action' => 'outbox', 'key' => 'cron-4711'])->body);
        $this->assertCount(1, $shop->sender->sent);
        $this->assertStringContainsString('Keine Mails warten', $shop->get(['action' => 'checkurl'])->body);
    }

    public function testWithoutACronKeyTheActionIsClosed(): void
    {
        $shop = $this->shop(['outbox_schluessel' => '']);
        $this->assertSame(403, $shop->get(['action' => 'outbox', 'key' => ''])->status);
    }

    public function testAnUploadIsKeptInTheDataFolderAndMailedFromThere(): void
    {
        $shop = $this->shop([], ['kopie_an_kunden' => false]);
        $path = tempnam(sys_get_temp_dir(), 'ordivo-upload-');
        file_put_contents($path, "%PDF-1.4 Gutschein\n");
        $shop->sender->failures = [1 => 'down'];
        $shop->order(Shop::post(), ['anhang' => ['name' => 'gutschein.pdf', 'type' => 'application/pdf', 'tmp_name' => $path,
            'error' => UPLOAD_ERR_OK, 'size' => filesize($path)]]);
        $kept = glob($shop->dir . '/daten-test/dateien/[0-9a-f]*');
        $this->assertCount(1, $kept);
        $shop->now += 60;
        $shop->get(['action' => 'outbox', 'key' => 'cron-4711']);
        $mail = $shop->sender->sent[0];
        $this->assertSame([[$kept[0], 'gutschein.pdf', 'application/pdf']], $mail->attachments);
    }
}
