<?php
// Reading what the page sends: scrambled values, the page's encoding, the
// values that reach a mail header and the allowed addresses.

use PHPUnit\Framework\TestCase;
use function Ordivo\FormMailer\{breaksHeader, headerSafe, isAllowed, toUtf8, unscramble};

final class TextTest extends TestCase
{
    // Scrambled by hand: the UTF-8 bytes XOR the key, then Base64.
    public static function scrambled(): array
    {
        return [
            'captcha on, 0x5A' => ['LigvPw==', 0x5A, 'true'],
            'tax, 0x5A' => ['OCgvLi41', 0x5A, 'brutto'],
            'umlaut address, 0x5A' => ['OD8pLj82Ni80PRo3meY2Nj8odD4/', 0x5A, 'bestellung@müller.de'],
            'mail text with its marker, 0x5A' => ['AD8zNj96a3k4KHkAPzM2P3po', 0x5A, 'Zeile 1#br#Zeile 2'],
            'captcha on, 0x21' => ['VVNURA==', 0x21, 'true'],
            'umlaut address, 0x21' => ['Q0RSVURNTVRPRmFM4p1NTURTD0VE', 0x21, 'bestellung@müller.de'],
            'empty stays empty' => ['', 0x5A, ''],
        ];
    }

    /** @dataProvider scrambled */
    public function testUnscramblesWithTheKey(string $value, int $key, string $expected): void
    {
        $this->assertSame($expected, unscramble($value, $key));
    }

    public function testTheWrongKeyGivesOtherText(): void
    {
        $this->assertNotSame('true', unscramble('LigvPw==', 0x21));
    }

    public static function broken(): array
    {
        return [
            'not a multiple of four' => ['LigvPw='],
            'letters outside the alphabet' => ['Lig!Pw=='],
            'URL-safe alphabet' => ['Lig-Pw__'],
            'a line break inside' => ["Lig\nvPw=="],
            'padding in the middle' => ['Lg==LigvPw=='],
            'plain address' => ['shop@example.com'],
        ];
    }

    /** @dataProvider broken */
    public function testBrokenValuesAreRefused(string $value): void
    {
        $this->assertNull(unscramble($value, 0x5A));
    }

    public static function encodings(): array
    {
        return [
            'windows-1252 umlauts, sharp s and euro' => ["\xE4\xF6\xFC\xC4\xD6\xDC\xDF \x80", 'windows-1252', 'äöüÄÖÜß €'],
            'windows-1252 name in any letter case' => ["Gr\xFC\xDFe", 'Windows-1252', 'Grüße'],
            'references for characters outside the code page' => ['&#8364; &#10004; &#1046;&#128512;', 'windows-1252', '€ ✔ Ж😀'],
            'references that are no character stay' => ['&#0; &#55296; &#99999999;', 'windows-1252', '&#0; &#55296; &#99999999;'],
            'utf-8 as sent' => ['Grüße €', 'utf-8', 'Grüße €'],
            'utf-8 keeps a typed reference' => ['&#8364;', 'utf-8', '&#8364;'],
            'invalid utf-8 replaced' => ["a\xC3b", 'utf-8', 'a?b'],
        ];
    }

    /** @dataProvider encodings */
    public function testValuesArriveInUtf8(string $bytes, string $encoding, string $expected): void
    {
        $this->assertSame($expected, toUtf8($bytes, $encoding));
    }

    public static function headerValues(): array
    {
        return [
            'plain address' => ['kunde@example.com', false, 'kunde@example.com'],
            'added Bcc after LF' => ["kunde@example.com\nBcc: opfer@example.net", true, 'kunde@example.com Bcc: opfer@example.net'],
            'CR LF and a second header' => ["Bestellung\r\nX-Spam: ja", true, 'Bestellung X-Spam: ja'],
            'bare CR' => ["a\rb", true, 'a b'],
            'NUL' => ["a\0b", true, 'a b'],
            'tab and umlaut are harmless' => ["Bestellung\tGrüße", false, "Bestellung\tGrüße"],
        ];
    }

    /** @dataProvider headerValues */
    public function testLineBreaksNeverReachAHeader(string $value, bool $breaks, string $safe): void
    {
        $this->assertSame($breaks, breaksHeader($value));
        $this->assertSame($safe, headerSafe($value));
    }

    public static function recipients(): array
    {
        $allowed = ['shop@example.com', 'Vertrieb@Example.com'];
        return [
            'listed' => ['shop@example.com', $allowed, true],
            'letter case differs' => ['SHOP@example.COM', $allowed, true],
            'surrounding blanks' => [' vertrieb@example.com ', $allowed, true],
            'not listed' => ['fremd@example.net', $allowed, false],
            'listed one with more after it' => ['shop@example.com, fremd@example.net', $allowed, false],
            'empty' => ['', $allowed, false],
            'empty list' => ['shop@example.com', [], false],
        ];
    }

    /** @dataProvider recipients */
    public function testOnlyConfiguredAddressesAreAllowed(string $address, array $allowed, bool $expected): void
    {
        $this->assertSame($expected, isAllowed($address, $allowed));
    }
}
