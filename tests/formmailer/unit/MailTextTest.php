<?php
// The mail's text: the project's mail text with its markers filled in, the
// customer's fields, and every browser value escaped in the HTML body.

use PHPUnit\Framework\TestCase;
use function Ordivo\FormMailer\{computeOrder, customerFields, defused, mailBodies, mailText};

final class MailTextTest extends TestCase
{
    public static function mailTexts(): array
    {
        $fields = ['name' => 'Erika', 'hinweis' => "Zeile 1\nZeile 2", 'frech' => '{#name#}', 'html' => '<b>fett</b>'];
        return [
            'line break marker' => ['Hallo#br#Welt', $fields, "Hallo\nWelt", "Hallo<br>\nWelt"],
            'field value' => ['Guten Tag {#name#}!', $fields, 'Guten Tag Erika!', 'Guten Tag Erika!'],
            'multi-line value' => ['{#hinweis#}', $fields, "Zeile 1\nZeile 2", "Zeile 1<br>\nZeile 2"],
            'field that did not come' => ['[{#fehlt#}]', $fields, '[]', '[]'],
            'a value is not read again' => ['{#frech#}', $fields, '{#name#}', '{#name#}'],
            'markup in the text and the value is shown' => ['<i>{#html#}</i>', $fields, '<i><b>fett</b></i>',
                '&lt;i&gt;&lt;b&gt;fett&lt;/b&gt;&lt;/i&gt;'],
            'no markers' => ['Danke.', $fields, 'Danke.', 'Danke.'],
        ];
    }

    /** @dataProvider mailTexts */
    public function testMailTextPlaceholders(string $template, array $fields, string $plain, string $html): void
    {
        $this->assertSame($plain, mailText($template, $fields, false));
        $this->assertSame($html, mailText($template, $fields, true));
    }

    public function testCustomerFieldsInPageOrderWithoutTheOrderMachinery(): void
    {
        $post = [
            'settings_subject' => 'Bestellung', 'b_count' => '2', 'b_anz0' => '1', 'b_opt0_1' => 'x',
            'b_opt_type0_1' => 'Price', 'kundenname' => 'Erika', 'anzeige_hinweis' => '95', 'hinweis' => 'bitte klingeln',
            'b_gesamt' => '1,00', 'captcha_code' => 'ABCDE', 'admin2' => 'c2hvcA==', 'farben' => ['rot', 'blau'],
            'b_anzahl_kinder' => '2', 'submit' => 'Senden', 'ReturnToSender' => '-1', 'email' => 'erika@example.com',
        ];
        $this->assertSame(
            ['kundenname' => 'Erika', 'hinweis' => 'bitte klingeln', 'farben' => 'rot, blau', 'b_anzahl_kinder' => '2',
                'email' => 'erika@example.com'],
            customerFields($post)
        );
    }

    public function testBrowserValuesShowAsTextInTheHtmlMail(): void
    {
        $attacks = ['<script>alert(1)</script>', '<img src=x onerror=alert(1)>', '"><a href="https://evil.example">'];
        $list = [['nummer' => '<b>', 'name' => 'Tee', 'preis' => 1, 'mwst' => 0, 'art' => 0,
            'optionen' => [['art' => 'Input', 'name' => 'Gravur']]]];
        $order = computeOrder($list, ['b_anz0' => '1', 'b_opt0_0' => $attacks[0]], 'brutto');
        $bodies = mailBodies($order, ['name' => $attacks[1], $attacks[2] => 'x'],
            ['mailtext' => 'Hallo {#name#}', 'page_total' => $attacks[1], 'sender_info' => ['Browser' => $attacks[0]]], '€');

        foreach (['<script', '<img', '<a href', '<b>'] as $markup) {
            $this->assertStringNotContainsString($markup, $bodies['html']);
        }
        $this->assertStringContainsString('&lt;script&gt;alert(1)&lt;/script&gt;', $bodies['html']);
        $this->assertStringContainsString('&lt;img src=x onerror=alert(1)&gt;', $bodies['html']);
        $this->assertStringContainsString('<img src=x onerror=alert(1)>', $bodies['plain']);
    }

    public static function pageTotals(): array
    {
        return [
            'page agrees' => [['page_total' => '12,50', 'page_vat' => '2,00'], []],
            'page shows another total' => [['page_total' => '1,00', 'page_vat' => '2,00'], ['Gesamtsumme „1,00 €“', '12,50 €']],
            'page shows another VAT' => [['page_total' => '12,50', 'page_vat' => '0,00'], ['MwSt. „0,00 €“', '2,00 €']],
        ];
    }

    /** @dataProvider pageTotals */
    public function testTheMailSaysWhenThePageTotalsDiffer(array $meta, array $phrases): void
    {
        $list = [['nummer' => '1', 'name' => 'Tee', 'preis' => 12.5, 'mwst' => 19, 'art' => 0, 'optionen' => []]];
        // 12.50 gross at 19 % contains 1.9958 VAT.
        $order = computeOrder($list, ['b_anz0' => '1'], 'brutto');
        $plain = mailBodies($order, [], $meta, '€')['plain'];
        $this->assertSame($phrases !== [], strpos($plain, 'Hinweis:') !== false);
        foreach ($phrases as $phrase) {
            $this->assertStringContainsString($phrase, $plain);
        }
    }

    public static function captions(): array
    {
        return [
            'plain caption' => ['Mahlgrad', 'fein', "    Mahlgrad: fein\n"],
            'caption with its own colon' => ['Mahlgrad:', 'fein', "    Mahlgrad: fein\n"],
            'colon and blank' => ['Mahlgrad: ', 'fein', "    Mahlgrad: fein\n"],
            'a typed value over two lines stays indented' => ['Gravur', "Für Oma\n9 x Kanne", "    Gravur: Für Oma\n        9 x Kanne\n"],
        ];
    }

    /** @dataProvider captions */
    public function testOptionLinesInThePlainMail(string $caption, string $value, string $line): void
    {
        $list = [['nummer' => 'T-1', 'name' => 'Tee', 'preis' => 1, 'mwst' => 0, 'art' => 0,
            'optionen' => [['art' => 'Input', 'name' => $caption]]]];
        $bodies = mailBodies(computeOrder($list, ['b_anz0' => '1', 'b_opt0_0' => $value], 'brutto'), [], [], '€');
        $this->assertStringContainsString("1 x Tee (T-1), je 1,00 €: 1,00 €\n" . $line, $bodies['plain']);
    }

    public function testTheCopysValuesAreCutAndNoLinks(): void
    {
        $value = defused('Besuchen Sie https://evil.example/a oder www.evil.example, Mail an x@evil.example ' . str_repeat('y', 300));
        $this->assertSame(200, mb_strlen(str_replace("\u{200B}", '', $value)));
        $this->assertDoesNotMatchRegularExpression('~https?://|www\.evil|@evil~', $value);
        $this->assertStringContainsString("https:\u{200B}//evil.\u{200B}example", $value);
    }
}
