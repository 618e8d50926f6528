<?php
// The pure parts of the form-mailer: reading the page's values, working out
// the order from the configured price list and writing the mail's text.
// Nothing here touches the request, the disk or the network.

namespace Ordivo\FormMailer;

/**
 * Undoes the page's scrambling: standard Base64, then every byte combined
 * with the key by exclusive-or. Null when the text is no standard Base64.
 */
function unscramble(string $value, int $key): ?string
{
    if ($value === '') {
        return '';
    }
    if (!preg_match('~^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$~', $value)) {
        return null;
    }
    $bytes = base64_decode($value, true);
    if ($bytes === false) {
        return null;
    }
    $keyByte = chr($key & 0xFF);
    return $bytes ^ str_repeat($keyByte, strlen($bytes));
}

/** The error-page addresses are plain Base64; null when broken. */
function base64Text(string $value): ?string
{
    if ($value === '') {
        return '';
    }
    $bytes = base64_decode($value, true);
    return $bytes === false ? null : $bytes;
}

/**
 * A value as the browser sent it, in UTF-8. A windows-1252 page sends the
 * characters its code page lacks as numeric references ("&#8364;"), which are
 * turned back into the characters; invalid UTF-8 is replaced.
 */
function toUtf8(string $bytes, string $encoding): string
{
    if (strtolower(trim($encoding)) === 'windows-1252') {
        return decodeNumericReferences(mb_convert_encoding($bytes, 'UTF-8', 'Windows-1252'));
    }
    return mb_scrub($bytes, 'UTF-8');
}

function decodeNumericReferences(string $text): string
{
    return preg_replace_callback('/&#(\d{1,7});/', function (array $m): string {
        $code = (int) $m[1];
        $valid = $code > 0 && $code <= 0x10FFFF && ($code < 0xD800 || $code > 0xDFFF);
        return $valid ? mb_chr($code, 'UTF-8') : $m[0];
    }, $text);
}

/** Every name and string of a posted value (a string or nested arrays) through toUtf8(). */
function decodePosted($value, string $encoding)
{
    if (is_array($value)) {
        $decoded = [];
        foreach ($value as $key => $item) {
            $decoded[is_int($key) ? $key : toUtf8($key, $encoding)] = decodePosted($item, $encoding);
        }
        return $decoded;
    }
    return toUtf8((string) $value, $encoding);
}

/** Whether a value would break a mail header: a line break or a NUL. */
function breaksHeader(string $value): bool
{
    return strpbrk($value, "\r\n\0") !== false;
}

/** The value made fit for a header: line breaks and NUL become blanks. */
function headerSafe(string $value): string
{
    return trim(str_replace(["\r\n", "\r", "\n", "\0"], ' ', $value));
}

/** Whether the address is one of the allowed ones (letter case ignored). */
function isAllowed(string $address, array $allowed): bool
{
    $wanted = strtolower(trim($address));
    if ($wanted === '') {
        return false;
    }
    foreach ($allowed as $item) {
        if (strtolower(trim((string) $item)) === $wanted) {
            return true;
        }
    }
    return false;
}

/**
 * A configured amount as the decimal the owner typed: the 15 significant
 * digits the page's script is written with, as [whole number as text with
 * its sign, decimal places]. 2.675 is ['2675', 3], never its binary value
 * 2.67499999..., so that a half cent is a half cent here as on the page.
 */
function decimalOf(float $value): array
{
    if (!is_finite($value) || $value == 0.0) {
        return ['0', 0];
    }
    // Fifteen significant digits, d.dddddddddddddd times ten to the exponent.
    preg_match('/^(-?)(\d)\.(\d{14})e([+-]?\d+)$/', sprintf('%.14e', $value), $m);
    $digits = $m[2] . $m[3];
    $places = 14 - (int) $m[4];
    while ($places > 0 && substr($digits, -1) === '0') {
        $digits = substr($digits, 0, -1);
        $places--;
    }
    if ($places < 0) {
        $digits .= str_repeat('0', -$places);
        $places = 0;
    }
    $digits = ltrim($digits, '0');
    return [$m[1] . ($digits === '' ? '0' : $digits), $places];
}

/**
 * Whole numbers of any size as decimal text with an optional "-": the
 * largest quantity times a price does not fit an integer, and a float
 * would round where the page does not.
 */
function bigAdd(string $a, string $b): string
{
    [$negA, $a] = bigSplit($a);
    [$negB, $b] = bigSplit($b);
    if ($negA === $negB) {
        return bigJoin($negA, digitsAdd($a, $b));
    }
    return digitsCompare($a, $b) >= 0 ? bigJoin($negA, digitsSub($a, $b)) : bigJoin($negB, digitsSub($b, $a));
}

function bigMul(string $a, string $b): string
{
    [$negA, $a] = bigSplit($a);
    [$negB, $b] = bigSplit($b);
    $product = array_fill(0, strlen($a) + strlen($b), 0);
    for ($i = strlen($a) - 1; $i >= 0; $i--) {
        for ($j = strlen($b) - 1; $j >= 0; $j--) {
            $product[$i + $j + 1] += (int) $a[$i] * (int) $b[$j];
        }
    }
    for ($k = count($product) - 1; $k > 0; $k--) {
        $product[$k - 1] += intdiv($product[$k], 10);
        $product[$k] %= 10;
    }
    return bigJoin($negA !== $negB, implode('', $product));
}

/** $a / $b for $b > 0, rounded half away from zero. */
function bigDivRound(string $a, string $b): string
{
    [$negative, $a] = bigSplit($a);
    $b = bigSplit($b)[1];
    $quotient = '';
    $rest = '0';
    foreach (str_split($a) as $digit) {
        $rest = ltrim($rest . $digit, '0') ?: '0';
        $times = 0;
        while (digitsCompare($rest, $b) >= 0) {
            $rest = digitsSub($rest, $b);
            $times++;
        }
        $quotient .= $times;
    }
    if (digitsCompare(digitsAdd($rest, $rest), $b) >= 0) {
        $quotient = digitsAdd($quotient, '1');
    }
    return bigJoin($negative, $quotient);
}

function bigSplit(string $number): array
{
    $negative = $number !== '' && $number[0] === '-';
    $digits = ltrim($negative ? substr($number, 1) : $number, '0');
    return [$negative, $digits === '' ? '0' : $digits];
}

function bigJoin(bool $negative, string $digits): string
{
    $digits = ltrim($digits, '0');
    return $digits === '' ? '0' : ($negative ? '-' : '') . $digits;
}

function digitsCompare(string $a, string $b): int
{
    return strlen($a) <=> strlen($b) ?: strcmp($a, $b) <=> 0;
}

function digitsAdd(string $a, string $b): string
{
    $length = max(strlen($a), strlen($b));
    $a = str_pad($a, $length, '0', STR_PAD_LEFT);
    $b = str_pad($b, $length, '0', STR_PAD_LEFT);
    $sum = '';
    $carry = 0;
    for ($i = $length - 1; $i >= 0; $i--) {
        $digit = (int) $a[$i] + (int) $b[$i] + $carry;
        $sum = ($digit % 10) . $sum;
        $carry = intdiv($digit, 10);
    }
    return ltrim(($carry ? '1' : '') . $sum, '0') ?: '0';
}

/** $a - $b for $a >= $b. */
function digitsSub(string $a, string $b): string
{
    $b = str_pad($b, strlen($a), '0', STR_PAD_LEFT);
    $difference = '';
    $borrow = 0;
    for ($i = strlen($a) - 1; $i >= 0; $i--) {
        $digit = (int) $a[$i] - (int) $b[$i] - $borrow;
        $borrow = $digit < 0 ? 1 : 0;
        $difference = ($digit + 10 * $borrow) . $difference;
    }
    return ltrim($difference, '0') ?: '0';
}

/** A decimal [number, places] rounded to whole cents, half away from zero. */
function decimalCents(array $decimal): string
{
    [$number, $places] = $decimal;
    return $places <= 2 ? bigMul($number, '1' . str_repeat('0', 2 - $places))
        : bigDivRound($number, '1' . str_repeat('0', $places - 2));
}

/**
 * A line in cents: the quantity times the price and the surcharges per
 * piece, plus the surcharges charged once, rounded once; 0 at quantity 0.
 */
function lineCents(int $count, float $price, array $perPiece, array $once): string
{
    if ($count === 0) {
        return '0';
    }
    $piece = array_map('Ordivo\FormMailer\decimalOf', array_merge([$price], $perPiece));
    $single = array_map('Ordivo\FormMailer\decimalOf', $once);
    $places = max(array_column(array_merge($piece, $single), 1));
    $sum = bigAdd(bigMul((string) $count, decimalSum($piece, $places)), decimalSum($single, $places));
    return decimalCents([$sum, $places]);
}

/** The decimals as one whole number at the given decimal places. */
function decimalSum(array $decimals, int $places): string
{
    $sum = '0';
    foreach ($decimals as [$number, $own]) {
        $sum = bigAdd($sum, $number . str_repeat('0', $places - $own));
    }
    return $sum;
}

/** The VAT of an amount in cents: contained in a gross amount, added to a net one. */
function vatCents(string $cents, float $rate, bool $gross): string
{
    [$number, $places] = decimalOf($rate);
    $hundred = '100' . str_repeat('0', $places);
    return bigDivRound(bigMul($cents, $number), $gross ? bigAdd($hundred, $number) : $hundred);
}

/** Cents as an amount, e.g. for the order store's columns. */
function centsAmount(string $cents): float
{
    return (float) $cents / 100;
}

/** Cents with a decimal comma: "2,68". */
function centsText(string $cents): string
{
    [$negative, $digits] = bigSplit($cents);
    $digits = str_pad($digits, 3, '0', STR_PAD_LEFT);
    return ($negative ? '-' : '') . substr($digits, 0, -2) . ',' . substr($digits, -2);
}

/** A total of the order as text, from its exact cents where it has them. */
function orderAmount(array $order, string $key): string
{
    return isset($order['cent'][$key]) ? centsText((string) $order['cent'][$key]) : money((float) ($order[$key] ?? 0));
}

/** A line's amount as text, from its exact cents where it has them. */
function lineAmount(array $line): string
{
    return isset($line['cent']) ? centsText((string) $line['cent']) : money((float) ($line['summe'] ?? 0));
}

/**
 * An amount the way the page shows it: its decimal value rounded half away
 * from zero to cents, with a decimal comma (2.675 gives "2,68").
 */
function money(float $amount): string
{
    return centsText(decimalCents(decimalOf($amount)));
}

/** The largest quantity the page can count exactly. */
const MAX_QUANTITY = 9007199254740991;

/**
 * A typed quantity as the page reads it: a whole number, its digits maybe
 * grouped by "." in threes ("1.000"), maybe followed by words ("3 Stück");
 * empty is 0. Null for anything else ("1,5", "1e3", "-1", too large): the
 * server refuses such an order rather than guess.
 */
function quantity($posted): ?int
{
    if ($posted === null) {
        return 0;
    }
    if (!is_string($posted)) {
        return null;
    }
    $text = trim($posted);
    if ($text === '') {
        return 0;
    }
    if (!preg_match('/^(\d{1,3}(?:\.\d{3})+|\d+)(?:\s+\p{L}.*)?$/su', $text, $m)) {
        return null;
    }
    $digits = ltrim(str_replace('.', '', $m[1]), '0');
    if ($digits === '') {
        return 0;
    }
    if (strlen($digits) > 16 || (float) $digits > MAX_QUANTITY) {
        return null;
    }
    return (int) $digits;
}

/** A quantity input that holds no quantity; the handler refuses the order. */
final class BadQuantity extends \InvalidArgumentException
{
}

const KIND_NORMAL = 0;
const KIND_FIXED = 1;
const KIND_CHECKBOX = 2;

/**
 * The order worked out from the configured price list and the posted
 * quantities and options by the page's rule: each line exact on the decimal
 * values and rounded half away from zero to the cent, the VAT of the lines
 * of each rate likewise, the totals the sums of these; so the totals agree
 * with the page to the cent.
 *
 * $articles maps the page's article index to the configured article (see
 * matchArticles()). Result: 'lines' (the ordered articles), 'total' (what the customer pays),
 * 'vat' (contained in gross prices, added to net ones), 'net'.
 */
function computeOrder(array $articles, array $post, string $tax): array
{
    $gross = strtolower($tax) !== 'netto';
    $sum = '0';
    $vat = '0';
    $byRate = [];
    $lines = [];
    foreach ($articles as $n => $article) {
        $kind = (int) ($article['art'] ?? KIND_NORMAL);
        $price = (float) ($article['preis'] ?? 0);
        $rate = (float) ($article['mwst'] ?? 0);
        if ($kind === KIND_NORMAL) {
            $count = quantity($post["b_anz$n"] ?? null);
            if ($count === null) {
                throw new BadQuantity("b_anz$n");
            }
        } elseif ($kind === KIND_FIXED) {
            $count = 1;
        } else {
            $count = isset($post["b_anz$n"]) ? 1 : 0;
        }
        $options = [];
        $surcharges = [];
        foreach (array_values($article['optionen'] ?? []) as $j => $option) {
            $picked = describeOption($option, $post["b_opt{$n}_$j"] ?? null);
            $options[] = $picked;
            $surcharges[] = $picked['aufpreis'];
        }
        // A normal article's surcharges count per piece, the others' once.
        $line = $kind === KIND_NORMAL ? lineCents($count, $price, $surcharges, [])
            : lineCents($count, $price, [], $surcharges);
        $sum = bigAdd($sum, $line);
        if ($rate != 0.0) {
            $key = implode('/', decimalOf($rate));
            $byRate[$key] = [$rate, bigAdd($byRate[$key][1] ?? '0', $line)];
        }
        if ($count > 0) {
            $lines[] = [
                'index' => $n,
                'nummer' => (string) ($article['nummer'] ?? ''),
                'name' => (string) ($article['name'] ?? ''),
                'art' => $kind,
                'menge' => $count,
                'preis' => $price,
                'mwst' => $rate,
                'optionen' => $options,
                'summe' => centsAmount($line),
                'cent' => $line,
            ];
        }
    }
    // The VAT once per rate, as an invoice states it, not rounded line by line.
    foreach ($byRate as [$rate, $amount]) {
        $vat = bigAdd($vat, vatCents($amount, $rate, $gross));
    }
    $cents = [
        'total' => $gross ? $sum : bigAdd($sum, $vat),
        'vat' => $vat,
        'net' => $gross ? bigAdd($sum, bigMul($vat, '-1')) : $sum,
    ];
    return [
        'lines' => $lines,
        'total' => centsAmount($cents['total']),
        'vat' => centsAmount($cents['vat']),
        'net' => centsAmount($cents['net']),
        'gross' => $gross,
        'cent' => $cents,
    ];
}

/**
 * What the customer chose for one option: its caption, the text to show and,
 * for a price selection, the configured surcharge of the chosen entry. An
 * entry the price list does not know costs nothing and is marked.
 */
function describeOption(array $option, $posted): array
{
    $text = is_string($posted) ? $posted : '';
    $picked = ['name' => (string) ($option['name'] ?? ''), 'wert' => $text, 'aufpreis' => 0.0, 'unbekannt' => false];
    if (($option['art'] ?? '') !== 'Price') {
        return $picked;
    }
    $hash = strrpos($text, '#');
    $entryName = $hash === false ? $text : substr($text, 0, $hash);
    $postedCharge = $hash === false ? null : substr($text, $hash + 1);
    $byName = null;
    foreach ($option['eintraege'] ?? [] as $entry) {
        if ((string) $entry['name'] !== $entryName) {
            continue;
        }
        if ($postedCharge !== null && money((float) $entry['aufpreis']) === money((float) $postedCharge)) {
            $byName = $entry;
            break;
        }
        $byName = $byName ?? $entry;
    }
    $picked['wert'] = $entryName;
    if ($byName === null) {
        $picked['unbekannt'] = true;
    } else {
        $picked['aufpreis'] = (float) $byName['aufpreis'];
    }
    return $picked;
}

/** The page and the package disagree about the article list. */
final class PageMismatch extends \RuntimeException
{
}

/**
 * The configured article for each article of the page, by the page's index:
 * the page names each article by number and name ("b_bestnr" + n, "b_name"
 * + n), and each must be a configured one, so that a page and a price list
 * that went apart never price one article as another.
 */
function matchArticles(array $configured, array $post): array
{
    $byKey = [];
    foreach (array_values($configured) as $article) {
        $number = trim((string) ($article['nummer'] ?? ''));
        // The page writes the name into its markup as it is; the browser sends it decoded.
        foreach (array_unique([(string) ($article['name'] ?? ''), html_entity_decode((string) ($article['name'] ?? ''), ENT_QUOTES | ENT_HTML5, 'UTF-8')]) as $name) {
            $byKey[$number . "\0" . trim($name)][] = $article;
        }
    }
    $matched = [];
    foreach ($post as $key => $value) {
        if (!preg_match('/^b_name(\d+)$/', (string) $key, $m)) {
            continue;
        }
        $n = (int) $m[1];
        $number = is_string($post["b_bestnr$n"] ?? null) ? trim($post["b_bestnr$n"]) : '';
        $name = is_string($value) ? trim($value) : '';
        $candidates = $byKey[$number . "\0" . $name] ?? [];
        if (!$candidates) {
            throw new PageMismatch("article $n of the page is not in the price list");
        }
        // The same number and name twice: the one at the page's position, else the first.
        $article = $candidates[0];
        foreach ($candidates as $candidate) {
            if ($candidate === ($configured[$n] ?? null)) {
                $article = $candidate;
            }
        }
        $matched[$n] = $article;
    }
    ksort($matched);
    return $matched;
}

/**
 * Whether a posted name belongs to the page's machinery rather than to the
 * customer. The names are listed in internal-names.txt beside this file, which
 * Ordivo's check before publishing reads too; the list is read once.
 */
function isInternalName(string $name): bool
{
    static $pattern = null;
    if ($pattern === null) {
        $pattern = internalNamePattern(__DIR__ . '/internal-names.txt');
    }
    return preg_match($pattern, $name) === 1;
}

/** One expression for the names of the list: "*" any text, "{n}" a number, "#" a comment line. */
function internalNamePattern(string $file): string
{
    $lines = @file($file, FILE_IGNORE_NEW_LINES);
    if ($lines === false) {
        throw new \RuntimeException('Die Liste der internen Namen fehlt: ' . $file);
    }
    $names = [];
    foreach ($lines as $line) {
        $line = trim($line);
        if ($line !== '' && $line[0] !== '#') {
            $names[] = strtr(preg_quote($line, '/'), ['\\*' => '.*', '\\{n\\}' => '\\d+']);
        }
    }
    return '/^(?:' . implode('|', $names) . ')$/sD';
}

/** The customer's fields in the order the page sent them; lists joined by ", ". */
function customerFields(array $post): array
{
    $fields = [];
    foreach ($post as $name => $value) {
        $name = (string) $name;
        if (isInternalName($name)) {
            continue;
        }
        $text = is_array($value) ? implode(', ', array_map('strval', flatten($value))) : (string) $value;
        // A browser sends a text area's line breaks as CR LF.
        $fields[$name] = str_replace(["\r\n", "\r"], "\n", $text);
    }
    return $fields;
}

/**
 * A text fit for the mail: valid UTF-8 without NUL and other control
 * characters except line breaks and tabs.
 */
function cleanText(string $text): string
{
    return preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F\x7F]/', '', mb_scrub($text, 'UTF-8'));
}

/** Every name and string of the posted values through cleanText(). */
function cleanPosted(array $values): array
{
    $clean = [];
    foreach ($values as $key => $value) {
        $clean[is_int($key) ? $key : cleanText((string) $key)] = is_array($value) ? cleanPosted($value) : cleanText((string) $value);
    }
    return $clean;
}

/** A caption followed by ": ", unless it already ends with a colon ("Mahlgrad: fein"). */
function label(string $caption): string
{
    $caption = rtrim($caption);
    return substr($caption, -1) === ':' ? $caption . ' ' : $caption . ': ';
}

/**
 * A customer's value for the copy that goes to an address anyone can type:
 * cut to 200 characters, and with a zero-width space after every dot, "@"
 * and ":" so that no mail program turns it into a link.
 */
function defused(string $value): string
{
    $value = mb_substr($value, 0, 200, 'UTF-8');
    return preg_replace('/([.@:])(?=\S)/u', "\$1\u{200B}", $value);
}

function flatten(array $value): array
{
    $flat = [];
    array_walk_recursive($value, function ($item) use (&$flat) {
        $flat[] = $item;
    });
    return $flat;
}

/** The text's second and further lines indented by $indent. */
function indented(string $text, string $indent): string
{
    return str_replace("\n", "\n" . $indent, $text);
}

function html(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
}

/**
 * The mail text of the project: a line break or "#br#" (older pages) ends a line, "{#name#}" the
 * value of the customer's field of that name (empty when none came). In HTML
 * the text and the values are escaped; a value is never read for
 * placeholders again.
 */
function mailText(string $template, array $fields, bool $asHtml): string
{
    $parts = preg_split('/\{#([A-Za-z0-9_\-]+)#\}/', $template, -1, PREG_SPLIT_DELIM_CAPTURE);
    $out = '';
    foreach ($parts as $i => $part) {
        if ($i % 2 === 1) {
            $value = $fields[$part] ?? '';
            $out .= $asHtml ? nl2br(html($value), false) : $value;
        } elseif ($asHtml) {
            $out .= nl2br(str_replace('#br#', "\n", html($part)), false);
        } else {
            $out .= str_replace('#br#', "\n", $part);
        }
    }
    return $out;
}

/**
 * The order mail's two bodies, plain text and HTML. $meta holds the page's
 * own totals ('page_total', 'page_vat'), the mail text and, for the shop's
 * copy only, 'sender_info' (IP, browser, time).
 */
function mailBodies(array $order, array $fields, array $meta, string $currency): array
{
    $c = $currency === '' ? '' : ' ' . $currency;
    // The order number, once the order is stored, heads both mails.
    $title = isset($meta['number']) ? 'Bestellung ' . $meta['number'] : 'Bestellung';
    $plain = $title . "\n" . str_repeat('=', mb_strlen($title)) . "\n\n";
    $rows = '';
    foreach ($order['lines'] as $line) {
        $number = $line['nummer'] === '' ? '' : ' (' . $line['nummer'] . ')';
        $plain .= sprintf("%d x %s%s, je %s%s: %s%s\n", $line['menge'], $line['name'], $number,
            money($line['preis']), $c, lineAmount($line), $c);
        $optionsHtml = '';
        foreach ($line['optionen'] as $option) {
            $extra = $option['unbekannt'] ? ' (nicht in der Preisliste, ohne Aufpreis)'
                : ($option['aufpreis'] != 0.0 ? ' (+' . money($option['aufpreis']) . $c . ')' : '');
            $plain .= '    ' . label($option['name']) . indented($option['wert'] . $extra, '        ') . "\n";
            $optionsHtml .= '<br><small>' . html(label($option['name'])) . nl2br(html($option['wert']), false)
                . html($extra) . '</small>';
        }
        $rows .= '<tr><td style="text-align:right">' . $line['menge'] . '</td><td>' . html($line['nummer'])
            . '</td><td>' . html($line['name']) . $optionsHtml . '</td><td style="text-align:right">'
            . html(money($line['preis']) . $c) . '</td><td style="text-align:right">'
            . html(lineAmount($line) . $c) . "</td></tr>\n";
    }
    if (!$order['lines']) {
        $plain .= "(keine Artikel bestellt)\n";
        $rows = "<tr><td colspan=\"5\">(keine Artikel bestellt)</td></tr>\n";
    }
    $totals = [['Gesamtsumme', orderAmount($order, 'total') . $c]];
    if ($order['vat'] != 0.0) {
        $totals[] = [$order['gross'] ? 'darin enthaltene MwSt.' : 'zuzüglich MwSt.', orderAmount($order, 'vat') . $c];
        $totals[] = ['Nettobetrag', orderAmount($order, 'net') . $c];
    }
    $plain .= "\n";
    $totalRows = '';
    foreach ($totals as [$label, $value]) {
        $plain .= $label . ': ' . $value . "\n";
        $totalRows .= '<tr><td colspan="4" style="text-align:right">' . html($label)
            . '</td><td style="text-align:right"><strong>' . html($value) . "</strong></td></tr>\n";
    }
    $notes = totalsNotes($order, $meta, $c);
    foreach ($notes as $note) {
        $plain .= "\nHinweis: " . $note . "\n";
    }

    $plain .= "\nAngaben des Kunden\n------------------\n";
    $fieldRows = '';
    foreach ($fields as $name => $value) {
        // Set apart under the field's name, a value cannot pass for an order line.
        $plain .= rtrim(label((string) $name)) . "\n" . '    ' . indented($value, '    ') . "\n";
        $fieldRows .= '<tr><th style="text-align:left;vertical-align:top">' . html((string) $name) . '</th><td>'
            . nl2br(html($value), false) . "</td></tr>\n";
    }
    $text = $meta['mailtext'] ?? '';
    if ($text !== '') {
        $plain .= "\n" . mailText($text, $fields, false) . "\n";
    }
    $info = $meta['sender_info'] ?? [];
    if ($info) {
        $plain .= "\nAbsender\n--------\n";
        foreach ($info as $label => $value) {
            $plain .= $label . ': ' . $value . "\n";
        }
    }

    $htmlBody = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" . html($title) . "</title></head><body>\n"
        . '<h2>' . html($title) . "</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
        . "<tr><th>Menge</th><th>Art.-Nr.</th><th>Artikel</th><th>Einzelpreis</th><th>Summe</th></tr>\n"
        . $rows . $totalRows . "</table>\n";
    foreach ($notes as $note) {
        $htmlBody .= '<p><strong>Hinweis:</strong> ' . html($note) . "</p>\n";
    }
    $htmlBody .= "<h3>Angaben des Kunden</h3>\n<table cellpadding=\"4\">\n" . $fieldRows . "</table>\n";
    if ($text !== '') {
        $htmlBody .= '<p>' . mailText($text, $fields, true) . "</p>\n";
    }
    if ($info) {
        $htmlBody .= "<h3>Absender</h3>\n<table cellpadding=\"4\">\n";
        foreach ($info as $label => $value) {
            $htmlBody .= '<tr><th style="text-align:left">' . html($label) . '</th><td>' . html($value) . "</td></tr>\n";
        }
        $htmlBody .= "</table>\n";
    }
    $htmlBody .= "</body></html>\n";
    return ['plain' => $plain, 'html' => $htmlBody];
}

/** Plain words where the page showed other totals than the price list gives. */
function totalsNotes(array $order, array $meta, string $c): array
{
    $notes = [];
    $checks = [
        ['page_total', orderAmount($order, 'total'), 'Gesamtsumme'],
        ['page_vat', orderAmount($order, 'vat'), 'MwSt.'],
    ];
    foreach ($checks as [$key, $amount, $label]) {
        if (!isset($meta[$key])) {
            continue;
        }
        $shown = trim((string) $meta[$key]);
        if ($shown !== $amount) {
            $notes[] = sprintf('Die Bestellseite zeigte als %s „%s%s“, nach der Preisliste sind es %s%s. '
                . 'Maßgeblich ist der Betrag nach der Preisliste.', $label, $shown, $c, $amount, $c);
        }
    }
    return $notes;
}
