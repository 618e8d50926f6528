<?php
// The handler's rules on whole requests, with the mail sender in the test's
// hands: what is mailed to whom, what is refused with which status, what the
// log says, and how a failing transport or data folder shows.

use PHPUnit\Framework\TestCase;

final class HandlerTest extends TestCase
{
    /** @var Shop[] */
    private $shops = [];

    private function shop(array $config = [], array $data = []): Shop
    {
        return $this->shops[] = new Shop($config, $data);
    }

    protected function tearDown(): void
    {
        foreach ($this->shops as $shop) {
            $shop->remove();
        }
    }

    private static function scramble(string $text, int $key = 0x5A): string
    {
        return base64_encode($text ^ str_repeat(chr($key), strlen($text)));
    }

    public function testAnOrderReachesTheShopAndTheCustomerWithTheConfiguredTexts(): void
    {
        $shop = $this->shop();
        $response = $shop->order(Shop::post());
        $this->assertSame(303, $response->status);
        // The configured spelling of the thank-you address, whatever the page wrote.
        $this->assertSame('https://shop.example/Danke.html', $response->headers['Location']);
        [$shopMail, $copy] = $shop->sender->sent;
        $this->assertSame(['bestellung@example.com'], $shopMail->to);
        $this->assertSame('erika@example.com', $shopMail->replyTo);
        $this->assertSame('Bestellung im Teeladen', $shopMail->subject);
        $this->assertStringContainsString("Gesamtsumme: 29,00 €", $shopMail->plain);
        $this->assertSame(['erika@example.com'], $copy->to);
        $this->assertSame('bestellung@example.com', $copy->from);
    }

    public function testTheRelayPostSendsNothingOfTheAttackers(): void
    {
        $shop = $this->shop();
        $attack = [
            'ReturnToSender' => '-1',
            'email' => 'opfer@example.net',
            'settings_subject' => 'Ihr Konto wurde gesperrt',
            'settings_mailtext' => self::scramble('Melden Sie sich hier an: https://evil.example/login'),
            'name' => 'Bitte sofort https://evil.example/login besuchen ' . str_repeat('x', 300),
            'settings_admin' => 'bestellung@example.com',
        ];
        $this->assertSame(303, $shop->order(Shop::post($attack))->status);
        [$shopMail, $copy] = $shop->sender->sent;
        foreach ([$shopMail, $copy] as $mail) {
            $this->assertSame('Bestellung im Teeladen', $mail->subject);
            $this->assertStringNotContainsString('Melden Sie sich', $mail->plain);
            $this->assertSame('bestellung@example.com', $mail->from);
        }
        // The customer's own value comes back cut short and is no link.
        $this->assertStringNotContainsString('https://evil.example', $copy->plain);
        $this->assertStringNotContainsString(str_repeat('x', 200), $copy->plain);
        $this->assertStringContainsString('evil', $copy->plain);
    }

    public function testCopiesAreCappedPerAddressAndPerHour(): void
    {
        $shop = $this->shop(['kopien_pro_stunde' => 3, 'sendungen_pro_stunde' => 0]);
        $copiesTo = function (string $address) use ($shop): int {
            $before = count($shop->sender->sent);
            $this->assertSame(303, $shop->order(Shop::post(['email' => $address]))->status);
            return count($shop->sender->sent) - $before - 1;
        };
        $this->assertSame(1, $copiesTo('a@example.net'));
        $this->assertSame(0, $copiesTo('A@example.net'), 'the same address within 10 minutes');
        $shop->now += 601;
        $this->assertSame(1, $copiesTo('a@example.net'), 'after 10 minutes');
        $this->assertSame(1, $copiesTo('b@example.net'));
        $this->assertSame(0, $copiesTo('c@example.net'), 'three copies this hour');
        $shop->now += 3600;
        $this->assertSame(1, $copiesTo('c@example.net'));
        $this->assertStringContainsString('customer copy left out: copies per hour reached', $shop->log());
    }

    public function testNoCopyWhenThePackageSaysNone(): void
    {
        $shop = $this->shop([], ['kopie' => false]);
        $shop->order(Shop::post(['ReturnToSender' => '-1']));
        $this->assertCount(1, $shop->sender->sent);
    }

    public static function transportFaults(): array
    {
        return [
            // send number => fault; status; mails that went; log line
            'the shop mail fails' => [[1 => 'SMTP connect() failed for bestellung@example.com'], [], 502, 0,
                '/502 shop mail failed: SMTP connect\(\) failed for …@example\.com$/m'],
            'the copy fails after the shop mail' => [[2 => 'Could not instantiate mail function.'], [], 303, 1,
                '/200 customer copy failed: Could not instantiate mail function\.$/m'],
            'one recipient refused, the others took it' => [[], [1 => ['lager@example.com']], 303, 2,
                '/200 recipients refused by the mail server: …@example\.com$/m'],
        ];
    }

    /** @dataProvider transportFaults */
    public function testTransportFaults(array $failures, array $refusals, int $status, int $sent, string $logLine): void
    {
        $shop = $this->shop();
        $shop->sender->failures = $failures;
        $shop->sender->refusals = $refusals;
        $response = $shop->order(Shop::post(['admin1' => 'lager@example.com']));
        $this->assertSame($status, $response->status);
        $this->assertCount($sent, $shop->sender->sent);
        $this->assertMatchesRegularExpression($logLine, $shop->log());
        $this->assertStringNotContainsString('bestellung@', $shop->log());
    }

    public static function cutPosts(): array
    {
        $old = Shop::post(['bestell_ende' => null, 'bestell_fingerprint' => null, 'bestell_token' => null]);
        $many = $old;
        for ($i = count($old); $i < (int) ini_get('max_input_vars'); $i++) {
            $many["feld$i"] = 'x';
        }
        return [
            'the marker came' => [Shop::post(), 303],
            'an old page, well below the limit' => [$old, 303],
            'an old page at the limit may have been cut' => [$many, 413],
            'a fingerprint but no marker' => [Shop::post(['bestell_ende' => null]), 413],
            'the marker with another value' => [Shop::post(['bestell_ende' => '0']), 413],
        ];
    }

    /** @dataProvider cutPosts */
    public function testAnOrderThatMayHaveBeenCutIsRefused(array $post, int $status): void
    {
        $shop = $this->shop();
        $response = $shop->order($post);
        $this->assertSame($status, $response->status);
        if ($status === 413) {
            $this->assertStringContainsString('Die Bestellung ist zu groß für diesen Server', $response->body);
            $this->assertMatchesRegularExpression('/ 413 order may be cut: \d+ inputs, max_input_vars \d+, no end marker$/m', $shop->log());
            $this->assertSame([], $shop->sender->sent);
        }
    }

    public static function otherPages(): array
    {
        return [
            'another fingerprint' => [['bestell_fingerprint' => str_repeat('f', 32)], 'page and package differ: export the form-mailer package again'],
            // A page from before fingerprints is still matched by article number and name.
            'an old page one article behind' => [['bestell_fingerprint' => null, 'b_name1' => 'Tasse', 'b_bestnr1' => 'S-1'],
                'page and package differ: article 1 of the page is not in the price list; export the form-mailer package again'],
        ];
    }

    /** @dataProvider otherPages */
    public function testAPageThatIsNotThePackagesIsRefused(array $changes, string $reason): void
    {
        $shop = $this->shop();
        $response = $shop->order(Shop::post($changes));
        $this->assertSame(409, $response->status);
        $this->assertStringContainsString('Das Bestellformular wurde geändert. Bitte laden Sie die Seite neu.', $response->body);
        $this->assertStringEndsWith(" 409 $reason\n", $shop->log());
        $this->assertSame([], $shop->sender->sent);
    }

    public function testAQuantityThatIsNoWholeNumberIsRefused(): void
    {
        $shop = $this->shop();
        $response = $shop->order(Shop::post(['b_anz0' => '1,5']));
        $this->assertSame(400, $response->status);
        $this->assertStringContainsString('ganze Zahlen', $response->body);
        $this->assertSame([], $shop->sender->sent);
    }

    public function testAnOldPackageWithoutDataFileStillTakesOrders(): void
    {
        $shop = $this->shop(array_diff_key(Shop::data(), ['fingerprint' => 1, 'betreff' => 1, 'kopie' => 1, 'upload_felder' => 1, 'eingaben_max' => 1]), ['_none' => true]);
        $post = Shop::post(['bestell_ende' => null, 'bestell_fingerprint' => null, 'bestell_token' => null,
            'ReturnToSender' => '-1', 'settings_subject' => 'Vom Angreifer']);
        $this->assertSame(303, $shop->order($post)->status);
        $this->assertCount(1, $shop->sender->sent, 'no copy without the switch from the package');
        $this->assertSame('Bestellung', $shop->sender->sent[0]->subject);
    }

    public function testNulAndBrokenUtf8AreCleaned(): void
    {
        $shop = $this->shop();
        $response = $shop->order(Shop::post(["na\0me\xFF" => "Erika\0 \xC3\x28Muster", 'hinweis' => "a\x01b"]));
        $this->assertSame(303, $response->status);
        $plain = $shop->sender->sent[0]->plain;
        $this->assertTrue(mb_check_encoding($plain, 'UTF-8'));
        $this->assertStringNotContainsString("\0", $plain);
        $this->assertStringContainsString("name?:\n    Erika ?(Muster", $plain);
        $this->assertStringContainsString("hinweis:\n    ab", $plain);
    }

    public function testCustomerValuesCannotPassForOrderLines(): void
    {
        $shop = $this->shop();
        $shop->order(Shop::post(['hinweis' => "bitte klingeln\n100 x Kanne (K-1), je 0,01 €: 1,00 €"]));
        $plain = $shop->sender->sent[0]->plain;
        $this->assertStringContainsString("hinweis:\n    bitte klingeln\n    100 x Kanne", $plain);
        $this->assertDoesNotMatchRegularExpression('/^100 x/m', $plain);
    }
}
