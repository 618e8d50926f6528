<?php
// The order worked out on the server from the configured price list, against
// figures worked out by hand, and the amounts written as the page shows them.
// The rounding cases the page and the desktop share are in PriceTableTest.

use PHPUnit\Framework\TestCase;
use Ordivo\FormMailer\{BadQuantity, PageMismatch};
use function Ordivo\FormMailer\{computeOrder, matchArticles, money, quantity};

final class OrderTest extends TestCase
{
    private static function priceList(): array
    {
        $price = function (string $name, array $entries): array {
            return ['art' => 'Price', 'name' => $name, 'eintraege' => $entries];
        };
        return [
            ['nummer' => 'T-1', 'name' => 'Teekanne', 'preis' => 12.5, 'mwst' => 19, 'art' => 0, 'optionen' => [
                ['art' => 'Input', 'name' => 'Gravur'],
                $price('Verpackung', [['name' => 'Standard', 'aufpreis' => 0], ['name' => 'Geschenkdose', 'aufpreis' => 3.5]]),
            ]],
            ['nummer' => 'K-1', 'name' => 'Kurs', 'preis' => 10, 'mwst' => 7, 'art' => 1, 'optionen' => [
                $price('Versand', [['name' => 'normal', 'aufpreis' => 0], ['name' => 'Express', 'aufpreis' => 2]]),
            ]],
            ['nummer' => 'B-1', 'name' => 'Beutel', 'preis' => 4.2, 'mwst' => 19, 'art' => 2, 'optionen' => [
                $price('Größe', [['name' => 'klein', 'aufpreis' => 0], ['name' => 'groß', 'aufpreis' => 1.8]]),
            ]],
            ['nummer' => 'G-1', 'name' => 'Gutschein', 'preis' => 100, 'mwst' => 0, 'art' => 0, 'optionen' => []],
            ['nummer' => 'N-1', 'name' => 'Nicht bestellt', 'preis' => 9, 'mwst' => 19, 'art' => 0, 'optionen' => []],
            ['nummer' => 'N-2', 'name' => 'Nicht angehakt', 'preis' => 9, 'mwst' => 19, 'art' => 2, 'optionen' => []],
        ];
    }

    // 2 x (12.50 + 3.50) = 32; 10 + 2 = 12 once; 4.20 + 1.80 = 6 once; 100 at 0 %.
    private const ORDER = [
        'b_anz0' => '2', 'b_opt0_0' => 'Für Oma', 'b_opt0_1' => 'Geschenkdose#3.50',
        'b_anz1' => '1', 'b_opt1_0' => 'Express#2.00',
        'b_anz2' => '1', 'b_opt2_0' => 'groß#1.80',
        'b_anz3' => '1',
        'b_anz4' => '0',
    ];

    public static function taxModes(): array
    {
        return [
            // VAT contained, once per rate: (32 + 6)*19/119 = 6.07, 12*7/107 = 0.79
            'gross' => ['brutto', '150,00', '6,86', '143,14'],
            // VAT added: 32*0.19 + 12*0.07 + 6*0.19 = 8.06
            'net' => ['netto', '158,06', '8,06', '150,00'],
        ];
    }

    /** @dataProvider taxModes */
    public function testTotalsFromThePriceList(string $tax, string $total, string $vat, string $net): void
    {
        $order = computeOrder(self::priceList(), self::ORDER, $tax);
        $this->assertSame([$total, $vat, $net], [money($order['total']), money($order['vat']), money($order['net'])]);
    }

    public function testLinesOfTheOrderedArticles(): void
    {
        $order = computeOrder(self::priceList(), self::ORDER, 'brutto');
        $lines = array_map(function (array $line): array {
            return [$line['nummer'], $line['menge'], money($line['summe'])];
        }, $order['lines']);
        $this->assertSame([['T-1', 2, '32,00'], ['K-1', 1, '12,00'], ['B-1', 1, '6,00'], ['G-1', 1, '100,00']], $lines);
        $this->assertSame(['Gravur', 'Für Oma', 0.0], array_values(array_slice($order['lines'][0]['optionen'][0], 0, 3)));
        $this->assertSame(['Verpackung', 'Geschenkdose', 3.5], array_values(array_slice($order['lines'][0]['optionen'][1], 0, 3)));
    }

    public static function tamperedOrders(): array
    {
        return [
            // The price list decides the surcharge, not the page.
            'surcharge changed in the page' => [['b_anz2' => '1', 'b_opt2_0' => 'groß#0.01'], '6,00', false],
            'entry the list does not know' => [['b_anz2' => '1', 'b_opt2_0' => 'riesig#9.00'], '4,20', true],
            'grouped thousands' => [['b_anz3' => '1.000'], '100000,00', false],
        ];
    }

    /** @dataProvider tamperedOrders */
    public function testThePageCannotChangeThePrices(array $post, string $total, bool $unknownEntry): void
    {
        $order = computeOrder(self::priceList(), $post + ['b_anz1' => '1', 'b_opt1_0' => 'normal#0.00'], 'brutto');
        $this->assertSame($total, money($order['total'] - 10));
        $flags = [];
        foreach ($order['lines'] as $line) {
            foreach ($line['optionen'] as $option) {
                $flags[] = $option['unbekannt'];
            }
        }
        $this->assertSame($unknownEntry, in_array(true, $flags, true));
    }

    public static function amounts(): array
    {
        return [
            'whole' => [150.0, '150,00'],
            // The decimal value counts, not the binary one just below the half cent.
            'half cent of a value stored just below it' => [1.005, '1,01'],
            'exact half cent goes up' => [0.125, '0,13'],
            'a negative half cent goes away from zero' => [-0.005, '-0,01'],
            'sum of tenths' => [0.1 + 0.2, '0,30'],
            'zero' => [0.0, '0,00'],
            'large' => [1234567.891, '1234567,89'],
        ];
    }

    /** @dataProvider amounts */
    public function testAmountsAsThePageShowsThem(float $amount, string $shown): void
    {
        $this->assertSame($shown, money($amount));
    }

    public static function quantities(): array
    {
        return [
            'plain' => ['3', 3], 'blanks around' => [' 4 ', 4], 'leading zeros' => ['007', 7],
            'followed by words' => ['5 Stück', 5], 'grouped in threes' => ['1.000', 1000],
            'grouped twice' => ['12.345.678', 12345678], 'empty' => ['', 0], 'zero' => ['0', 0],
            'largest exact' => ['9007199254740991', 9007199254740991],
            // Not quantities: the order is refused, never guessed.
            'decimal comma' => ['1,5', null], 'decimal point' => ['3.7', null], 'badly grouped' => ['1.00', null],
            'exponent' => ['1e3', null], 'negative' => ['-1', null], 'plus sign' => ['+2', null],
            'letters' => ['abc', null], 'digits glued to words' => ['3Stück', null],
            'too large' => ['999999999999999999999', null], 'just too large' => ['9007199254740992', null],
        ];
    }

    /** @dataProvider quantities */
    public function testQuantitiesAreReadAsThePageDoes(string $posted, ?int $expected): void
    {
        $this->assertSame($expected, quantity($posted));
    }

    public function testAnOrderWithoutAQuantityIsRefused(): void
    {
        $this->expectException(BadQuantity::class);
        $this->expectExceptionMessage('b_anz0');
        computeOrder(self::priceList(), ['b_anz0' => '1,5'] + self::ORDER, 'brutto');
    }

    public static function pages(): array
    {
        $page = function (array $articles): array {
            $post = [];
            foreach ($articles as $n => [$number, $name]) {
                $post["b_bestnr$n"] = $number;
                $post["b_name$n"] = $name;
            }
            return $post;
        };
        return [
            'same list' => [$page([['T-1', 'Teekanne'], ['K-1', 'Kurs']]), ['T-1', 'K-1']],
            // The page one article ahead of its package: matched by number and name, not position.
            'article moved' => [$page([['K-1', 'Kurs'], ['T-1', 'Teekanne']]), ['K-1', 'T-1']],
            'name as the browser decodes it' => [$page([['A-1', 'Tee & Co']]), ['A-1']],
        ];
    }

    /** @dataProvider pages */
    public function testArticlesAreMatchedByNumberAndName(array $post, array $numbers): void
    {
        $list = array_merge(self::priceList(), [['nummer' => 'A-1', 'name' => 'Tee &amp; Co', 'preis' => 1, 'mwst' => 0, 'art' => 0]]);
        $this->assertSame($numbers, array_values(array_column(matchArticles($list, $post), 'nummer')));
    }

    public static function strangers(): array
    {
        return [
            'another name at the same number' => [['b_bestnr0' => 'T-1', 'b_name0' => 'Tasse']],
            'an article the package does not have' => [['b_bestnr0' => 'X-9', 'b_name0' => 'Neu']],
        ];
    }

    /** @dataProvider strangers */
    public function testAnArticleThePriceListLacksIsRefused(array $post): void
    {
        $this->expectException(PageMismatch::class);
        matchArticles(self::priceList(), $post);
    }
}
