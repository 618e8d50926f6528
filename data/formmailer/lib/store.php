<?php
// What the form-mailer keeps between requests, in its data folder: the
// captcha code of each visit, counters in time windows (sends per IP, copies,
// captcha requests) and the log. Every file is a PHP file that answers 404
// when requested, so a host that serves the folder shows nothing. Entries
// live in one folder per time window; old windows are swept a bounded batch
// at a time, so no request reads everything that is stored.

namespace Ordivo\FormMailer;

const CAPTCHA_LIFETIME = 30 * 60;
const CAPTCHA_ALPHABET = 'ABCDEFGHJKLMNPRSTUVWXYZ23456789';
const CAPTCHA_LENGTH = 5;
const CAPTCHA_WINDOW = 10 * 60;
const SWEEP_BATCH = 50;
const LOG_LIMIT = 512 * 1024;
const LOG_KEEP = 2;

/** The first line of every stored file: requested over the web, it answers 404. */
const FILE_GUARD = "<?php http_response_code(404); exit; ?>\n";

/** A file of the data folder could not be read or written: the request fails closed. */
final class StoreFailure extends \RuntimeException
{
}

final class Store
{
    /** @var string */
    private $dir;

    public function __construct(string $dir)
    {
        $this->dir = rtrim($dir, '/');
        if (!is_dir($this->dir) && !@mkdir($this->dir, 0700, true) && !is_dir($this->dir)) {
            throw new StoreFailure('data folder ' . basename($this->dir) . ' cannot be created');
        }
        // For hosts that honour them; the guarded files need neither.
        foreach (['.htaccess' => "RedirectMatch 404 ^\n", 'index.php' => FILE_GUARD] as $name => $content) {
            if (!is_file($this->dir . '/' . $name)) {
                @file_put_contents($this->dir . '/' . $name, $content);
            }
        }
    }

    public function dir(): string
    {
        return $this->dir;
    }

    /** A new code for the visit, remembered until used or expired. */
    public function newCaptcha(string $token, int $now): string
    {
        $code = '';
        for ($i = 0; $i < CAPTCHA_LENGTH; $i++) {
            $code .= CAPTCHA_ALPHABET[random_int(0, strlen(CAPTCHA_ALPHABET) - 1)];
        }
        $this->sweep('captcha', CAPTCHA_WINDOW, intdiv(CAPTCHA_LIFETIME, CAPTCHA_WINDOW) + 1, $now);
        // A new image for the same visit replaces the visit's code wherever it is.
        $this->takeCaptchaEntry($token, $now);
        $this->writeGuarded($this->slotFile('captcha', intdiv($now, CAPTCHA_WINDOW), $token),
            json_encode(['code' => $code, 'created' => $now]));
        return $code;
    }

    /**
     * Whether the customer typed the visit's code (letter case and blanks
     * ignored). A code is good for one check only.
     */
    public function checkCaptcha(string $token, string $given, int $now): bool
    {
        $stored = $this->takeCaptchaEntry($token, $now);
        if ($stored === null || $now - (int) $stored['created'] > CAPTCHA_LIFETIME) {
            return false;
        }
        return hash_equals(strtoupper((string) $stored['code']), strtoupper(trim($given)));
    }

    /** The visit's stored code, removed; null when there is none. */
    private function takeCaptchaEntry(string $token, int $now): ?array
    {
        $slot = intdiv($now, CAPTCHA_WINDOW);
        for ($back = 0; $back <= intdiv(CAPTCHA_LIFETIME, CAPTCHA_WINDOW) + 1; $back++) {
            $file = $this->slotFile('captcha', $slot - $back, $token);
            if (!is_file($file)) {
                continue;
            }
            $stored = json_decode((string) $this->readGuarded($file), true);
            @unlink($file);
            return is_array($stored) && isset($stored['code'], $stored['created']) ? $stored : null;
        }
        return null;
    }

    /**
     * Counts one event for the key unless it had $limit events within the
     * last $window seconds; false when over the limit. A limit of 0 or less
     * means none. Fails closed: a counter that cannot be written throws.
     */
    public function take(string $kind, string $key, int $limit, int $window, int $now): bool
    {
        if ($limit <= 0) {
            return true;
        }
        $this->sweep($kind, $window, 1, $now);
        $slot = intdiv($now, $window);
        $earlier = json_decode((string) $this->readGuarded($this->slotFile($kind, $slot - 1, $key)), true);
        $recent = array_filter(is_array($earlier) ? $earlier : [], function ($time) use ($now, $window) {
            return is_int($time) && $now - $time < $window;
        });
        $file = $this->slotFile($kind, $slot, $key);
        $this->makeFolder(dirname($file));
        $handle = @fopen($file, 'c+');
        if ($handle === false) {
            throw new StoreFailure("counter $kind cannot be opened");
        }
        try {
            if (!flock($handle, LOCK_EX)) {
                throw new StoreFailure("counter $kind cannot be locked");
            }
            $text = (string) stream_get_contents($handle);
            $times = json_decode(substr($text, strlen(FILE_GUARD)), true);
            $times = is_array($times) ? $times : [];
            if (count($recent) + count($times) >= $limit) {
                return false;
            }
            $times[] = $now;
            $data = FILE_GUARD . json_encode($times);
            if (!ftruncate($handle, 0) || !rewind($handle) || fwrite($handle, $data) !== strlen($data) || !fflush($handle)) {
                throw new StoreFailure("counter $kind cannot be written");
            }
            return true;
        } finally {
            flock($handle, LOCK_UN);
            fclose($handle);
        }
    }

    /**
     * Removes the windows older than $keep windows before the current one,
     * at most a batch of files per call.
     */
    private function sweep(string $kind, int $window, int $keep, int $now): void
    {
        $oldest = intdiv($now, $window) - $keep;
        $budget = SWEEP_BATCH;
        foreach (@scandir($this->dir . '/' . $kind) ?: [] as $slot) {
            if (!ctype_digit($slot) || (int) $slot >= $oldest) {
                continue;
            }
            $folder = $this->dir . '/' . $kind . '/' . $slot;
            $handle = @opendir($folder);
            if ($handle === false) {
                continue;
            }
            while ($budget > 0 && ($entry = readdir($handle)) !== false) {
                if ($entry !== '.' && $entry !== '..') {
                    @unlink($folder . '/' . $entry);
                    $budget--;
                }
            }
            closedir($handle);
            if ($budget <= 0) {
                return;
            }
            @rmdir($folder);
        }
    }

    private function slotFile(string $kind, int $slot, string $key): string
    {
        return $this->dir . '/' . $kind . '/' . $slot . '/' . $key . '.php';
    }

    private function makeFolder(string $folder): void
    {
        if (is_dir($folder)) {
            return;
        }
        if (!@mkdir($folder, 0700, true) && !is_dir($folder)) {
            throw new StoreFailure('folder ' . basename(dirname($folder)) . ' cannot be created');
        }
        // Where a host lists folders, these show nothing either.
        for ($dir = $folder; strlen($dir) > strlen($this->dir); $dir = dirname($dir)) {
            if (!is_file($dir . '/index.php')) {
                @file_put_contents($dir . '/index.php', FILE_GUARD);
            }
        }
    }

    /** A stored file's content after its guard line; null when it does not exist. */
    public function readGuarded(string $file): ?string
    {
        $text = @file_get_contents($file);
        return $text === false ? null : (string) substr($text, strlen(FILE_GUARD));
    }

    public function writeGuarded(string $file, string $content): void
    {
        $this->makeFolder(dirname($file));
        $temporary = $file . '.' . bin2hex(random_bytes(4)) . '.tmp.php';
        $data = FILE_GUARD . $content;
        if (@file_put_contents($temporary, $data) !== strlen($data) || !@rename($temporary, $file)) {
            @unlink($temporary);
            throw new StoreFailure('file ' . basename($file) . ' cannot be written');
        }
    }

    /**
     * The secret for the HMAC of IP addresses: the configured one, else one
     * made once for this data folder (packages from before the setting).
     */
    public function secret(string $configured): string
    {
        if (preg_match('/^[0-9a-f]{64}$/i', $configured)) {
            return $configured;
        }
        $file = $this->dir . '/secret.php';
        $stored = $this->readGuarded($file);
        if ($stored !== null && preg_match('/^[0-9a-f]{64}$/', $stored)) {
            return $stored;
        }
        $secret = bin2hex(random_bytes(32));
        $this->writeGuarded($file, $secret);
        return $secret;
    }
}

/**
 * The log: one line per event, time, the sender's IP as a short HMAC and the
 * reason; never customer data. Capped in size, the older lines kept in two
 * rotated files.
 */
final class Log
{
    /** @var string|null */
    private $file;

    public function __construct(?string $file)
    {
        $this->file = $file;
    }

    public function file(): ?string
    {
        return $this->file;
    }

    public function write(string $who, int $status, string $reason): void
    {
        $line = sprintf("%s %s %d %s\n", gmdate('Y-m-d\TH:i:s\Z'), headerSafe($who), $status, headerSafe($reason));
        if ($this->file === null) {
            error_log('ordivo formmailer: ' . rtrim($line));
            return;
        }
        clearstatcache(true, $this->file);
        if (@filesize($this->file) > LOG_LIMIT) {
            $this->rotate();
        }
        $ok = is_file($this->file) || @file_put_contents($this->file, FILE_GUARD, LOCK_EX) !== false;
        if (!$ok || @file_put_contents($this->file, $line, FILE_APPEND | LOCK_EX) === false) {
            // The host's own error log is the last place the reason can go.
            error_log('ordivo formmailer: ' . rtrim($line));
        }
    }

    private function rotate(): void
    {
        for ($n = LOG_KEEP; $n >= 1; $n--) {
            $from = $n === 1 ? $this->file : self::rotated($this->file, $n - 1);
            if (is_file($from)) {
                @rename($from, self::rotated($this->file, $n));
            }
        }
    }

    public static function rotated(string $file, int $n): string
    {
        return preg_replace('/\.php$/', ".$n.php", $file);
    }
}
