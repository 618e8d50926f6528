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
        $this->assertSame('https://shop.example/Danke.html?bestellung=2023-00001', $response->headers['Location']);
        [$shopMail, $copy] = $shop->sender->sent;
        $this->assertSame(['bestellung@example.com'], $shopMail->to);
        $this->assertSame('erika@example.com', $shopMail->replyTo);
        $this->assertSame('Bestellung 2023-00001 – Bestellung im Teeladen', $shopMail->subject);
        $this->assertStringStartsWith("Bestellung 2023-00001\n", $shopMail->plain);
        $this->assertStringStartsWith("Bestellung 2023-00001\n", $copy->plain);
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
            $this->assertSame('Bestellung 2023-00001 – Bestellung im Teeladen', $mail->subject);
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
        $shop = $this->shop([], ['kopie_an_kunden' => false]);
        $shop->order(Shop::post(['ReturnToSender' => '-1']));
        $this->assertCount(1, $shop->sender->sent);
    }

    public static function transportFaults(): array
    {
        return [
            // send number => fault; status; mails that went; log line
            // The order is stored first: a failing mail waits in the outbox.
            'the shop mail fails' => [[1 => 'SMTP connect() failed for bestellung@example.com'], [], 303, 0,
                '/502 mail of order 2023-00001 not sent: SMTP connect\(\) failed for …@example\.com$/m'],
            'the copy fails after the shop mail' => [[2 => 'Could not instantiate mail function.'], [], 303, 1,
                '/502 mail of order 2023-00001 not sent: Could not instantiate mail function\.$/m'],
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
            'no marker and fewer articles than the package' => [array_diff_key($old, ['b_name1' => 1, 'b_bestnr1' => 1, 'b_anz1' => 1, 'name' => 1, 'email' => 1]), 413],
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
        $shop = $this->shop(array_diff_key(Shop::data(), ['fingerprint' => 1, 'betreff' => 1, 'kopie_an_kunden' => 1, 'upload_felder' => 1, 'eingaben' => 1]), ['_none' => true]);
        $post = Shop::post(['bestell_ende' => null, 'bestell_fingerprint' => null, 'bestell_token' => null,
            'ReturnToSender' => '-1', 'settings_subject' => 'Vom Angreifer']);
        $this->assertSame(303, $shop->order($post)->status);
        $this->assertCount(1, $shop->sender->sent, 'no copy without the switch from the package');
        $this->assertSame('Bestellung 2023-00001', $shop->sender->sent[0]->subject);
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

    public function testTwoVisitorsWithCaptchaBothOrderAndAThirdPartyBreaksNeither(): void
    {
        $shop = $this->shop([], ['captcha' => true]);
        $codes = [];
        foreach (['a', 'b'] as $visitor) {
            $image = $shop->get(['action' => 'captcha', 'id' => '4711', 'token' => str_repeat($visitor, 32)]);
            $this->assertSame('image/png', $image->headers['Content-Type']);
            $codes[$visitor] = $this->storedCode($shop, str_repeat($visitor, 32));
        }
        $shop->get(['action' => 'captcha', 'id' => '4711', 'token' => str_repeat('c', 32)]);
        $shop->get(['action' => 'captcha', 'id' => '4711']);
        foreach (['b', 'a'] as $visitor) {
            $post = Shop::post(['bestell_token' => str_repeat($visitor, 32), 'captcha_code' => $codes[$visitor], 'email' => "$visitor@example.net"]);
            $this->assertSame(303, $shop->order($post)->status, "visitor $visitor");
        }
        $stranger = Shop::post(['bestell_token' => str_repeat('c', 32), 'captcha_code' => $codes['a']]);
        $this->assertSame(403, $shop->order($stranger)->status, "a code is good for its own visit only");
        // The visit that ordered posts again: its order, nothing new.
        $sent = count($shop->sender->sent);
        $again = $shop->order(Shop::post(['bestell_token' => str_repeat('a', 32), 'captcha_code' => 'falsch']));
        $this->assertSame([303, 'https://shop.example/Danke.html?bestellung=2023-00002'], [$again->status, $again->headers['Location']]);
        $this->assertCount($sent, $shop->sender->sent);
    }

    private function storedCode(Shop $shop, string $token): string
    {
        $files = glob($shop->dir . "/daten-test/captcha/*/$token.php");
        $this->assertCount(1, $files);
        $text = file_get_contents($files[0]);
        return json_decode(substr($text, strlen(\Ordivo\FormMailer\FILE_GUARD)), true)['code'];
    }

    public function testCaptchaRequestsAreLimitedPerIp(): void
    {
        $shop = $this->shop([], ['captcha' => true]);
        $statuses = [];
        for ($i = 0; $i < 31; $i++) {
            $statuses[] = $shop->get(['action' => 'captcha', 'id' => '1', 'token' => sprintf('%032x', $i)])->status;
        }
        $this->assertSame(array_merge(array_fill(0, 30, 200), [429]), $statuses);
        $shop->now += 120;
        $this->assertSame(200, $shop->get(['action' => 'captcha', 'id' => '1', 'token' => self::token(99)])->status);
        $other = $shop->get(['action' => 'captcha', 'id' => '1', 'token' => self::token(98)], ['REMOTE_ADDR' => '192.0.2.8']);
        $this->assertSame(200, $other->status);
    }

    private static function token(int $n): string
    {
        return sprintf('%032x', $n);
    }

    public static function brokenStores(): array
    {
        return [
            'the data folder cannot be made' => ['daten-test'],
            'the send counter cannot be written' => ['daten-test/sends'],
        ];
    }

    /** @dataProvider brokenStores */
    public function testAStoreThatFailsRefusesWith503(string $blocked): void
    {
        $shop = $this->shop();
        @mkdir(dirname($shop->dir . '/' . $blocked), 0700, true);
        // A file where a folder belongs fails every write, as a full disk or missing rights do.
        touch($shop->dir . '/' . $blocked);
        $log = ini_set('error_log', $shop->dir . '/php-errors.log');
        try {
            $response = $shop->order(Shop::post());
        } finally {
            ini_set('error_log', (string) $log);
        }
        $this->assertSame(503, $response->status);
        $this->assertSame([], $shop->sender->sent);
        $lines = $shop->log() . @file_get_contents($shop->dir . '/php-errors.log');
        $this->assertMatchesRegularExpression('/ 503 data store failed: .+/', $lines);
    }

    public static function clients(): array
    {
        $proxies = ['10.0.0.1', '10.0.0.2'];
        return [
            'no proxy' => [['REMOTE_ADDR' => '192.0.2.1', 'HTTP_X_FORWARDED_FOR' => '203.0.113.9'], [], '192.0.2.1'],
            'an untrusted sender of the header' => [['REMOTE_ADDR' => '192.0.2.1', 'HTTP_X_FORWARDED_FOR' => '203.0.113.9'], $proxies, '192.0.2.1'],
            'a trusted proxy' => [['REMOTE_ADDR' => '10.0.0.1', 'HTTP_X_FORWARDED_FOR' => '203.0.113.9'], $proxies, '203.0.113.9'],
            'a chain of trusted proxies' => [['REMOTE_ADDR' => '10.0.0.1', 'HTTP_X_FORWARDED_FOR' => '198.51.100.1, 203.0.113.9, 10.0.0.2'], $proxies, '203.0.113.9'],
            'garbage from the proxy' => [['REMOTE_ADDR' => '10.0.0.1', 'HTTP_X_FORWARDED_FOR' => 'nonsense'], $proxies, '10.0.0.1'],
        ];
    }

    /** @dataProvider clients */
    public function testTheClientIpBelievesOnlyTrustedProxies(array $server, array $trusted, string $ip): void
    {
        $this->assertSame($ip, \Ordivo\FormMailer\clientIp($server, $trusted));
    }

    public function testNoIpAddressIsWrittenDown(): void
    {
        $shop = $this->shop(['sendungen_pro_stunde' => 1]);
        $shop->order(Shop::post());
        $this->assertSame(429, $shop->order(Shop::post())->status);
        $this->assertStringNotContainsString('192.0.2.7', $shop->storedText());
        $this->assertMatchesRegularExpression('/ ip:[0-9a-f]{12} 429 send limit reached$/m', $shop->log());
    }

    private function upload(string $content, string $name): array
    {
        $path = tempnam(sys_get_temp_dir(), 'ordivo-upload-');
        file_put_contents($path, $content);
        return ['name' => $name, 'type' => 'application/octet-stream', 'tmp_name' => $path, 'error' => UPLOAD_ERR_OK, 'size' => strlen($content)];
    }

    public function uploads(): array
    {
        $pdf = "%PDF-1.4\n1 0 obj << >> endobj\n";
        return [
            'a PDF under the page\'s field' => [fn () => ['anhang' => $this->upload($pdf, 'brief.pdf')], 303, null],
            'under a name the page has no upload field for' => [fn () => ['fremd' => $this->upload($pdf, 'brief.pdf')], 400, 'file under a name the page has no upload field for'],
            'a script named as a PDF' => [fn () => ['anhang' => $this->upload("<?php system('id');", 'brief.pdf')], 415, 'content text/x-php does not fit .pdf'],
            'a forbidden extension' => [fn () => ['anhang' => $this->upload('hallo', 'brief.php')], 415, null],
            'as many files as PHP takes' => [function () use ($pdf) {
                $files = [];
                for ($i = 0; $i < (int) ini_get('max_file_uploads'); $i++) {
                    $files["anhang$i"] = $this->upload($pdf, "b$i.pdf");
                }
                return $files;
            }, 413, 'more files than max_file_uploads'],
        ];
    }

    /** @dataProvider uploads */
    public function testUploadsOnlyUnderThePagesFieldsWithFittingContent(callable $files, int $status, ?string $reason): void
    {
        $shop = $this->shop();
        $response = $shop->order(Shop::post(), $files());
        $this->assertSame($status, $response->status);
        if ($status === 303) {
            $this->assertSame([['brief.pdf', 'application/pdf']], array_map(fn ($a) => [$a[1], $a[2]], $shop->sender->sent[0]->attachments));
            $this->assertSame([], $shop->sender->sent[1]->attachments, 'no attachment in the copy');
        } else {
            $this->assertSame([], $shop->sender->sent);
        }
        if ($reason !== null) {
            $this->assertStringContainsString($reason, $shop->log());
        }
    }

    public function testSettingsBackupsLeaveTheWebFolder(): void
    {
        $shop = $this->shop();
        foreach (['formmail-config.php~', 'formmail-config.php.bak', '.formmail-config.php.swp', 'formmail-daten.php.orig'] as $name) {
            file_put_contents("$shop->dir/$name", "'passwort' => 'geheim-$name'");
        }
        $shop->get(['action' => 'captcha', 'id' => '1', 'token' => self::token(1)]);
        $this->assertSame(['formmail-config.php', 'formmail-daten.php'], array_map('basename', glob("$shop->dir/{.,}formmail-*", GLOB_BRACE)));
        $this->assertStringNotContainsString('geheim', $shop->storedText(), 'kept only in a form that reveals nothing');
        $this->assertStringContainsString('settings backup formmail-config.php~ moved into the data folder', $shop->log());
    }
}
