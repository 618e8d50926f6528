<?php
// What the form-mailer remembers: captcha codes (one use, 30 minutes) and
// the sends of each IP address within the hour.

use Ordivo\FormMailer\Store;
use PHPUnit\Framework\TestCase;

final class StoreTest extends TestCase
{
    private $dir;

    protected function setUp(): void
    {
        $this->dir = sys_get_temp_dir() . '/ordivo-store-' . bin2hex(random_bytes(6));
    }

    protected function tearDown(): void
    {
        foreach (glob($this->dir . '/{,.}*', GLOB_BRACE) ?: [] as $file) {
            if (is_file($file)) {
                unlink($file);
            }
        }
        @rmdir($this->dir);
    }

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
        $code = $store->newCaptcha('4711', 1000);
        $this->assertMatchesRegularExpression('/^[A-Z2-9]{5}$/', $code);
        $this->assertSame($accepted, $store->checkCaptcha('4711', $answer($code), 1000 + $later));
        // Used up, whatever the answer was.
        $this->assertFalse($store->checkCaptcha('4711', $code, 1000 + $later));
    }

    public function testEachFormNumberHasItsOwnCode(): void
    {
        $store = new Store($this->dir);
        $first = $store->newCaptcha('1', 1000);
        $second = $store->newCaptcha('2', 1000);
        $this->assertFalse($store->checkCaptcha('3', $first, 1000));
        $this->assertTrue($store->checkCaptcha('2', $second, 1000));
        $this->assertTrue($store->checkCaptcha('1', $first, 1000));
    }

    public function testTheFolderIsLockedAgainstTheWeb(): void
    {
        new Store($this->dir);
        $this->assertSame("Require all denied\n", file_get_contents($this->dir . '/.htaccess'));
    }

    public function testSendsPerAddressAndHour(): void
    {
        $store = new Store($this->dir);
        $this->assertTrue($store->takeSend('192.0.2.1', 2, 1000));
        $this->assertTrue($store->takeSend('192.0.2.1', 2, 1001));
        $this->assertFalse($store->takeSend('192.0.2.1', 2, 1002), 'third within the hour');
        $this->assertTrue($store->takeSend('192.0.2.2', 2, 1002), 'another address');
        $this->assertTrue($store->takeSend('192.0.2.1', 2, 1000 + 3600), 'the first is an hour old');
        $this->assertTrue($store->takeSend('192.0.2.1', 0, 1000), 'no limit');
        // The address itself is not written down.
        $this->assertStringNotContainsString('192.0.2.1', implode(' ', scandir($this->dir)));
    }
}
