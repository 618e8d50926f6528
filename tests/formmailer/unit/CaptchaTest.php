<?php
// Whether a machine reads the captcha. Two simple readers, as an attacker
// would write them in an afternoon: a template matcher made for the images
// the form-mailer drew before (one built-in font enlarged, letters at fixed
// places), and a reader trained on 100 of the current images with their
// codes (character boxes, nearest average per character). Each must read
// fewer than 5 of 100 fresh images; the template matcher must still read the
// old images, so a reader that reads nothing proves nothing.

use PHPUnit\Framework\TestCase;

use function Ordivo\FormMailer\captchaPng;

use const Ordivo\FormMailer\CAPTCHA_ALPHABET;
use const Ordivo\FormMailer\CAPTCHA_LENGTH;

final class CaptchaTest extends TestCase
{
    private static function font(): string
    {
        return getenv('ORDIVO_CAPTCHA_FONT') ?: '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf';
    }

    private static function randomCode(): string
    {
        $code = '';
        for ($i = 0; $i < CAPTCHA_LENGTH; $i++) {
            $code .= CAPTCHA_ALPHABET[random_int(0, strlen(CAPTCHA_ALPHABET) - 1)];
        }
        return $code;
    }

    /** The image as the form-mailer drew it before: built-in font 5, each letter enlarged to 20 × 36. */
    private static function oldStyleImage(string $code)
    {
        $image = imagecreatetruecolor(150, 50);
        imagefilledrectangle($image, 0, 0, 150, 50, imagecolorallocate($image, 244, 246, 250));
        for ($i = 0; $i < 8; $i++) {
            $color = imagecolorallocate($image, random_int(150, 210), random_int(150, 210), random_int(150, 210));
            imageline($image, random_int(0, 150), random_int(0, 50), random_int(0, 150), random_int(0, 50), $color);
        }
        $glyph = imagecreatetruecolor(10, 16);
        for ($i = 0; $i < strlen($code); $i++) {
            imagefilledrectangle($glyph, 0, 0, 10, 16, imagecolorallocate($glyph, 244, 246, 250));
            imagechar($glyph, 5, 1, 0, $code[$i], imagecolorallocate($glyph, random_int(20, 90), random_int(20, 90), random_int(60, 140)));
            imagecopyresized($image, $glyph, 12 + $i * 26 + random_int(-3, 3), 4 + random_int(-3, 3), 0, 0, 20, 36, 10, 16);
        }
        return $image;
    }

    /** Dark pixels as rows of 0/1: what both readers start from. */
    private static function ink($image): array
    {
        $rows = [];
        for ($y = 0, $h = imagesy($image); $y < $h; $y++) {
            for ($x = 0, $w = imagesx($image); $x < $w; $x++) {
                $rgb = imagecolorat($image, $x, $y);
                $rows[$y][$x] = ((($rgb >> 16) & 255) + (($rgb >> 8) & 255) + ($rgb & 255)) < 400 ? 1 : 0;
            }
        }
        return $rows;
    }

    /**
     * The glyphs of the old images, enlarged as they were: character =>
     * [full size, half size], each [ink pixels, width, height].
     */
    private static function templates(): array
    {
        $pixels = function (array $ink): array {
            $on = [];
            foreach ($ink as $dy => $row) {
                foreach ($row as $dx => $seen) {
                    if ($seen) {
                        $on[] = [$dx, $dy];
                    }
                }
            }
            return [$on, count($ink[0]), count($ink)];
        };
        $templates = [];
        foreach (str_split(CAPTCHA_ALPHABET) as $char) {
            $glyph = imagecreatetruecolor(10, 16);
            imagefilledrectangle($glyph, 0, 0, 10, 16, imagecolorallocate($glyph, 255, 255, 255));
            imagechar($glyph, 5, 1, 0, $char, imagecolorallocate($glyph, 0, 0, 0));
            $big = imagecreatetruecolor(20, 36);
            imagecopyresized($big, $glyph, 0, 0, 0, 0, 20, 36, 10, 16);
            $ink = self::ink($big);
            $templates[$char] = [$pixels($ink), $pixels(self::half($ink))];
        }
        return $templates;
    }

    /** Every second pixel each way, dark where any of the four was: the matcher works at half size. */
    private static function half(array $ink): array
    {
        $small = [];
        for ($y = 0; $y + 1 < count($ink); $y += 2) {
            for ($x = 0; $x + 1 < count($ink[0]); $x += 2) {
                $small[$y >> 1][$x >> 1] = ($ink[$y][$x] + $ink[$y][$x + 1] + $ink[$y + 1][$x] + $ink[$y + 1][$x + 1]) >= 1 ? 1 : 0;
            }
        }
        return $small;
    }

    /** Ink sums from the top left corner, for the ink inside any box. */
    private static function sums(array $ink): array
    {
        $height = count($ink);
        $width = count($ink[0]);
        $sum = array_fill(0, $height + 1, array_fill(0, $width + 1, 0));
        for ($y = 0; $y < $height; $y++) {
            for ($x = 0; $x < $width; $x++) {
                $sum[$y + 1][$x + 1] = $ink[$y][$x] + $sum[$y][$x + 1] + $sum[$y + 1][$x] - $sum[$y][$x];
            }
        }
        return $sum;
    }

    /** How well a glyph covers the box at x, y: found ink squared over template ink times box ink. */
    private static function score(array $ink, array $sum, array $glyph, int $x, int $y): float
    {
        [$on, $boxWidth, $boxHeight] = $glyph;
        $hits = 0;
        foreach ($on as [$dx, $dy]) {
            $hits += $ink[$y + $dy][$x + $dx];
        }
        $inBox = $sum[$y + $boxHeight][$x + $boxWidth] - $sum[$y][$x + $boxWidth] - $sum[$y + $boxHeight][$x] + $sum[$y][$x];
        return $inBox > 0 ? $hits * $hits / (count($on) * $inBox) : 0.0;
    }

    /**
     * Reads an image by sliding each glyph around the places the old images
     * used: first at half size over the whole height, then the three best
     * glyphs again at full size around their best place.
     */
    private static function templateRead(array $ink, array $templates, int $firstX, float $step): string
    {
        $small = self::half($ink);
        $smallSum = self::sums($small);
        $sum = self::sums($ink);
        $code = '';
        for ($i = 0; $i < CAPTCHA_LENGTH; $i++) {
            $centre = (int) (($firstX + $i * $step) / 2);
            $found = [];
            foreach ($templates as $char => [$full, $half]) {
                $found[$char] = [-INF, 0, 0];
                for ($x = max(0, $centre - 3); $x <= min(count($small[0]) - $half[1], $centre + 3); $x++) {
                    for ($y = 0; $y + $half[2] <= count($small); $y++) {
                        $score = self::score($small, $smallSum, $half, $x, $y);
                        if ($score > $found[$char][0]) {
                            $found[$char] = [$score, $x, $y];
                        }
                    }
                }
            }
            uasort($found, fn ($a, $b) => $b[0] <=> $a[0]);
            $best = -INF;
            $bestChar = '?';
            foreach (array_slice($found, 0, 3, true) as $char => [, $sx, $sy]) {
                $glyph = $templates[$char][0];
                for ($x = max(0, 2 * $sx - 2); $x <= min(count($ink[0]) - $glyph[1], 2 * $sx + 2); $x++) {
                    for ($y = max(0, 2 * $sy - 2); $y <= min(count($ink) - $glyph[2], 2 * $sy + 2); $y++) {
                        $score = self::score($ink, $sum, $glyph, $x, $y);
                        if ($score > $best) {
                            $best = $score;
                            $bestChar = (string) $char;
                        }
                    }
                }
            }
            $code .= $bestChar;
        }
        return $code;
    }

    /** The ink of each of the code's character boxes, scaled down to 10 × 12 cells. */
    private static function boxes(array $ink): array
    {
        $height = count($ink);
        $width = count($ink[0]);
        $step = ($width - 24) / CAPTCHA_LENGTH;
        $boxes = [];
        for ($i = 0; $i < CAPTCHA_LENGTH; $i++) {
            $left = (int) (6 + $i * $step);
            $cells = array_fill(0, 120, 0.0);
            for ($y = 0; $y < $height; $y++) {
                for ($x = $left; $x < min($width, $left + (int) $step + 8); $x++) {
                    $cells[intdiv($y * 12, $height) * 10 + min(9, intdiv(($x - $left) * 10, (int) $step + 8))] += $ink[$y][$x];
                }
            }
            $boxes[] = $cells;
        }
        return $boxes;
    }

    private static function distance(array $a, array $b): float
    {
        $sum = 0.0;
        foreach ($a as $k => $value) {
            $sum += ($value - $b[$k]) ** 2;
        }
        return $sum;
    }

    private static function newImage(string $code)
    {
        return imagecreatefromstring(captchaPng($code, self::font()));
    }

    public function testTheTemplateMatcherReadsTheOldImagesButNotTheNewOnes(): void
    {
        $templates = self::templates();
        $readOld = 0;
        for ($n = 0; $n < 20; $n++) {
            $code = self::randomCode();
            $readOld += self::templateRead(self::ink(self::oldStyleImage($code)), $templates, 12, 26) === $code ? 1 : 0;
        }
        $this->assertGreaterThanOrEqual(18, $readOld, 'the matcher reads the old images');

        $readNew = 0;
        for ($n = 0; $n < 100; $n++) {
            $code = self::randomCode();
            $ink = self::ink(self::newImage($code));
            $readNew += self::templateRead($ink, $templates, 10, (180 - 24) / CAPTCHA_LENGTH) === $code ? 1 : 0;
        }
        fwrite(STDERR, "\ncaptcha: template matcher read $readOld of 20 old images and $readNew of 100 new ones\n");
        $this->assertLessThan(5, $readNew);
    }

    public function testAReaderTrainedOnNewImagesReadsFewOfThem(): void
    {
        $sums = [];
        $counts = [];
        for ($n = 0; $n < 100; $n++) {
            $code = self::randomCode();
            foreach (self::boxes(self::ink(self::newImage($code))) as $i => $cells) {
                $char = $code[$i];
                $sums[$char] = isset($sums[$char]) ? array_map(fn ($a, $b) => $a + $b, $sums[$char], $cells) : $cells;
                $counts[$char] = ($counts[$char] ?? 0) + 1;
            }
        }
        $means = [];
        foreach ($sums as $char => $sum) {
            $means[$char] = array_map(fn ($v) => $v / $counts[$char], $sum);
        }

        $read = 0;
        $chars = 0;
        for ($n = 0; $n < 100; $n++) {
            $code = self::randomCode();
            $guess = '';
            foreach (self::boxes(self::ink(self::newImage($code))) as $i => $cells) {
                $best = INF;
                $bestChar = '?';
                foreach ($means as $char => $mean) {
                    $d = self::distance($cells, $mean);
                    if ($d < $best) {
                        $best = $d;
                        $bestChar = (string) $char;
                    }
                }
                $guess .= $bestChar;
                $chars += $bestChar === $code[$i] ? 1 : 0;
            }
            $read += $guess === $code ? 1 : 0;
        }
        fwrite(STDERR, "\ncaptcha: trained reader read $read of 100 new images ($chars of 500 characters)\n");
        // The reader learns something (more than chance, 1 in 31), so it is a real reader.
        $this->assertGreaterThan(500 / strlen(CAPTCHA_ALPHABET), $chars);
        $this->assertLessThan(5, $read);
    }
}
