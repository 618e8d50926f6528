<?php
// What the form-mailer remembers: captcha codes per visit (one use, 30
// minutes), counters in time windows, the log; all in files that answer 404.

use Ordivo\FormMailer\Log;
use Ordivo\FormMailer\Store;
use Ordivo\FormMailer\StoreFailure;
use PHPUnit\Framework\TestCase;

use const Ordivo\FormMailer\FILE_GUARD;

final class StoreTest extends TestCase
{
    private $dir;

    protected function setUp(): void
    {
        $this->dir = sys_get_temp_dir() . '/ordivo-store-' . bin2hex(random_bytes(6));
    }

    protected function tearDown(): void
    {
        exec('chmod -R u+rwx ' . escapeshellarg($this->dir) . ' 2>/dev/null; rm -rf ' . escapeshellarg($this->dir));
    }

    private const A = '0123456789abcdef0123456789abcdef';
    private const B = 'fedcba9876543210fedcba9876543210';

    public static function captchaAnswers(): array
    {
        return [
            'typed as shown' => [fn (string $code) => $code, 0, true],
            'lower case and blanks' => [fn (string $code) => ' ' . strtolower($code) . ' ', 0, true],
            'wrong code' => [fn (string $code) => $code . 'X', 0, false],
            'empty' => [fn (string $code) => '', 0, false],
            'just within 30 minutes' => [fn (string $code) => $code, 30 * 60, true],
            'expired' => [fn (string $code) => $code, 30 * 60 + 1, false],
        ];
    }

    /** @dataProvider captchaAnswers */
    public function testCaptchaCodeIsCheckedOnce(callable $answer, int $later, bool $accepted): void
    {
        $store = new Store($this->dir);
        $code = $store->newCaptcha(self::A, 1000);
        $this->assertMatchesRegularExpression('/^[A-Z2-9]{5}$/', $code);
        $this->assertSame($accepted, $store->checkCaptcha(self::A, $answer($code), 1000 + $later));
        // Used up, whatever the answer was.
        $this->assertFalse($store->checkCaptcha(self::A, $code, 1000 + $later));
    }

    public function testEachVisitHasItsOwnCode(): void
    {
        $store = new Store($this->dir);
        $first = $store->newCaptcha(self::A, 1000);
        $second = $store->newCaptcha(self::B, 1100);
        // A third party's image request touches neither.
        $store->newCaptcha(str_repeat('c', 32), 1200);
        $this->assertTrue($store->checkCaptcha(self::B, $second, 1300));
        $this->assertTrue($store->checkCaptcha(self::A, $first, 1300));
    }

    public function testANewImageReplacesTheVisitsCode(): void
    {
        $store = new Store($this->dir);
        $old = $store->newCaptcha(self::A, 1000);
        $new = $store->newCaptcha(self::A, 1000 + 700);
        $this->assertSame($old === $new, $store->checkCaptcha(self::A, $old, 1800));
        $this->assertFalse($store->checkCaptcha(self::A, $new, 1800), 'the one code is used up');
    }

    public function testExpiredEntriesAreSweptInBatches(): void
    {
        $store = new Store($this->dir);
        for ($i = 0; $i < 80; $i++) {
            $store->newCaptcha(sprintf('%032x', $i), 1000);
        }
        $count = fn () => count(glob($this->dir . '/captcha/*/[0-9a-f]*.php'));
        $this->assertSame(80, $count());
        $store->newCaptcha(self::A, 1000 + 3 * 3600);
        // One batch of 50 per request, the old window's index.php among them.
        $this->assertSame(80 + 1 - 49, $count(), 'one batch per request');
        $store->newCaptcha(self::B, 1000 + 3 * 3600);
        $this->assertSame(2, $count());
    }

    public function testCountsWithinTheWindow(): void
    {
        $store = new Store($this->dir);
        $this->assertTrue($store->take('sends', 'k1', 2, 3600, 1000));
        $this->assertTrue($store->take('sends', 'k1', 2, 3600, 3700));
        $this->assertFalse($store->take('sends', 'k1', 2, 3600, 4000), 'third within the hour, across two windows');
        $this->assertTrue($store->take('sends', 'k2', 2, 3600, 4000), 'another key');
        $this->assertTrue($store->take('sends', 'k1', 2, 3600, 1000 + 3600), 'the first is an hour old');
        $this->assertTrue($store->take('sends', 'k1', 0, 3600, 1000), 'no limit');
    }

    public function testEveryStoredFileAnswers404(): void
    {
        $store = new Store($this->dir);
        $store->newCaptcha(self::A, 1000);
        $store->take('sends', 'k1', 5, 3600, 1000);
        $store->secret('');
        (new Log($this->dir . '/formmail-log.php'))->write('ip:x', 403, 'test');
        foreach (new RecursiveIteratorIterator(new RecursiveDirectoryIterator($this->dir, FilesystemIterator::SKIP_DOTS)) as $file) {
            if ($file->getFilename() === '.htaccess') {
                continue;
            }
            $this->assertStringEndsWith('.php', $file->getFilename());
            $this->assertStringStartsWith(FILE_GUARD, file_get_contents($file->getPathname()), $file->getPathname());
            exec('php ' . escapeshellarg($file->getPathname()), $output);
            $this->assertSame([], $output, $file->getPathname());
        }
    }

    public function testAStoreThatCannotBeWrittenFailsClosed(): void
    {
        $store = new Store($this->dir);
        // A file where the counters' folder belongs: no write can succeed, as on a full or locked disk.
        touch($this->dir . '/sends');
        $this->expectException(StoreFailure::class);
        $store->take('sends', 'k1', 5, 3600, 1000);
    }

    public function testTheLogIsRotatedAndKeepsTwo(): void
    {
        mkdir($this->dir);
        $log = new Log($this->dir . '/formmail-log.php');
        $line = str_repeat('x', 1000);
        for ($i = 0; $i < 1700; $i++) {
            $log->write('ip:x', 400, "$i $line");
        }
        $files = array_map('basename', glob($this->dir . '/formmail-log*.php'));
        sort($files);
        $this->assertSame(['formmail-log.1.php', 'formmail-log.2.php', 'formmail-log.php'], $files);
        foreach ($files as $file) {
            $this->assertLessThan(600 * 1024, filesize($this->dir . '/' . $file));
        }
        $this->assertStringContainsString("1699 $line", file_get_contents($this->dir . '/formmail-log.php'));
    }
}
