<?php
// The price table the page, the form-mailer and the desktop share: the
// server's lines, total and VAT of every case, to the cent.

use PHPUnit\Framework\TestCase;
use Ordivo\FormMailer\BadQuantity;
use function Ordivo\FormMailer\{centsText, computeOrder, money};

final class PriceTableTest extends TestCase
{
    private const KINDS = ['quantity' => 0, 'fixed' => 1, 'checkbox' => 2];

    public static function rows(): array
    {
        $table = json_decode((string) file_get_contents(__DIR__ . '/../../fixtures/prices/prices.json'), true, 64, JSON_THROW_ON_ERROR);
        $rows = [];
        foreach ($table['rows'] as $row) {
            $rows[$row['case']] = [$row];
        }
        return $rows;
    }

    /**
     * The price list as the package holds it (each option a price selection
     * whose second entry carries the row's surcharge) and the post of a page
     * on which the customer picked those entries.
     */
    private static function order(array $row): array
    {
        $articles = [];
        $post = [];
        foreach ($row['articles'] as $n => $article) {
            $options = [];
            foreach ($article['options'] ?? [] as $j => $surcharge) {
                $options[] = ['art' => 'Price', 'name' => "Auswahl $j",
                    'eintraege' => [['name' => 'ohne', 'aufpreis' => 0.0], ['name' => 'mit', 'aufpreis' => (float) $surcharge]]];
                $post["b_opt{$n}_$j"] = 'mit#' . str_replace(',', '.', money((float) $surcharge));
            }
            $kind = self::KINDS[$article['kind']];
            $articles[$n] = ['nummer' => "P-$n", 'name' => "Artikel $n", 'preis' => (float) $article['price'],
                'mwst' => (float) $article['vat'], 'art' => $kind, 'optionen' => $options];
            if ($kind === 0) {
                $post["b_anz$n"] = $article['quantity'];
            } elseif ($kind === 1 || !empty($article['ticked'])) {
                $post["b_anz$n"] = '1';
            }
        }
        return [$articles, $post];
    }

    /** @dataProvider rows */
    public function testTheServerComputesEveryCase(array $row): void
    {
        [$articles, $post] = self::order($row);
        if (!empty($row['refused'])) {
            $this->expectException(BadQuantity::class);
            computeOrder($articles, $post, $row['tax']);
            return;
        }
        $order = computeOrder($articles, $post, $row['tax']);
        // An article not ordered has no line in the order: its line is 0.
        $lines = array_fill(0, count($articles), '0');
        foreach ($order['lines'] as $line) {
            $lines[$line['index']] = $line['cent'];
        }
        $this->assertSame(array_map('strval', $row['lines']), $lines);
        $this->assertSame([(string) $row['total'], (string) $row['vat']], [$order['cent']['total'], $order['cent']['vat']]);
        // The amounts the mail and the order book show from the stored figures.
        $this->assertSame([centsText((string) $row['total']), centsText((string) $row['vat'])],
            [money($order['total']), money($order['vat'])]);
    }
}
