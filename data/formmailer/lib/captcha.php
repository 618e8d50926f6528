<?php
// The captcha image: the code in a TrueType font, every character turned,
// moved and sized on its own, over a noisy background and crossed by lines
// in the letters' own colours, so that neither a template of the glyphs nor
// a cut into character boxes finds the code.

namespace Ordivo\FormMailer;

const CAPTCHA_WIDTH = 180;
const CAPTCHA_HEIGHT = 60;

/** The code drawn as a PNG with the given TrueType font. */
function captchaPng(string $code, string $fontFile): string
{
    $width = CAPTCHA_WIDTH;
    $height = CAPTCHA_HEIGHT;
    $image = imagecreatetruecolor($width, $height);
    $base = [random_int(215, 245), random_int(215, 245), random_int(215, 245)];
    imagefilledrectangle($image, 0, 0, $width, $height, imagecolorallocate($image, ...$base));
    // Blotches and speckles, so no single background colour can be cut away.
    for ($i = 0; $i < 14; $i++) {
        $tone = imagecolorallocate($image, random_int(170, 235), random_int(170, 235), random_int(170, 235));
        imagefilledellipse($image, random_int(0, $width), random_int(0, $height), random_int(10, 50), random_int(8, 30), $tone);
    }
    for ($i = 0; $i < 500; $i++) {
        $tone = imagecolorallocate($image, random_int(60, 200), random_int(60, 200), random_int(60, 200));
        imagesetpixel($image, random_int(0, $width - 1), random_int(0, $height - 1), $tone);
    }

    $inks = [];
    $n = strlen($code);
    $step = ($width - 24) / max(1, $n);
    for ($i = 0; $i < $n; $i++) {
        $ink = imagecolorallocate($image, random_int(10, 110), random_int(10, 110), random_int(30, 140));
        $inks[] = $ink;
        $size = random_int(20, 29);
        $angle = random_int(-32, 32);
        $x = (int) (10 + $i * $step + random_int(-4, 4));
        $y = (int) ($height / 2 + $size / 2 + random_int(-7, 7));
        imagettftext($image, $size, $angle, $x, $y, $ink, $fontFile, $code[$i]);
    }
    // Lines through the letters, drawn in their ink and as thick as a stroke.
    imagesetthickness($image, 2);
    for ($i = 0; $i < 4; $i++) {
        $ink = $inks[array_rand($inks)] ?? imagecolorallocate($image, 40, 40, 80);
        $y1 = random_int(10, $height - 10);
        $y2 = random_int(10, $height - 10);
        imageline($image, 0, $y1, $width, $y2, $ink);
    }
    imagesetthickness($image, 1);
    for ($i = 0; $i < 3; $i++) {
        $ink = $inks[array_rand($inks)] ?? imagecolorallocate($image, 40, 40, 80);
        imagearc($image, random_int(0, $width), random_int(0, $height), random_int(60, 200), random_int(30, 90),
            random_int(0, 360), random_int(0, 360), $ink);
    }
    ob_start();
    imagepng($image);
    imagedestroy($image);
    return (string) ob_get_clean();
}
