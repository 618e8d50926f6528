<?php
// What the form-mailer keeps between requests: the captcha code of each form
// number and the recent sends of each IP address, as small files in the
// package's data folder, and the refusal log beside the script.

namespace Ordivo\FormMailer;

const CAPTCHA_LIFETIME = 30 * 60;
const CAPTCHA_ALPHABET = 'ABCDEFGHJKLMNPRSTUVWXYZ23456789';
const CAPTCHA_LENGTH = 5;

class Store
{
    /** @var string */
    private $dir;

    public function __construct(string $dir)
    {
        $this->dir = rtrim($dir, '/');
        if (!is_dir($this->dir) && !@mkdir($this->dir, 0700, true) && !is_dir($this->dir)) {
            throw new \RuntimeException('data folder cannot be created');
        }
        $guard = $this->dir . '/.htaccess';
        if (!is_file($guard)) {
            @file_put_contents($guard, "Require all denied\n");
        }
    }

    /** A new code for the form number, remembered until used or expired. */
    public function newCaptcha(string $formId, int $now): string
    {
        $code = '';
        for ($i = 0; $i < CAPTCHA_LENGTH; $i++) {
            $code .= CAPTCHA_ALPHABET[random_int(0, strlen(CAPTCHA_ALPHABET) - 1)];
        }
        $this->removeExpiredCaptchas($now);
        $this->writeJson($this->captchaFile($formId), ['code' => $code, 'created' => $now]);
        return $code;
    }

    /**
     * Whether the customer typed the form number's code (letter case and
     * surrounding blanks ignored). A code is good for one check only.
     */
    public function checkCaptcha(string $formId, string $given, int $now): bool
    {
        $file = $this->captchaFile($formId);
        $stored = $this->readJson($file);
        @unlink($file);
        if (!is_array($stored) || !isset($stored['code'], $stored['created'])) {
            return false;
        }
        if ($now - (int) $stored['created'] > CAPTCHA_LIFETIME) {
            return false;
        }
        return hash_equals(strtoupper((string) $stored['code']), strtoupper(trim($given)));
    }

    /**
     * Counts one send for the address unless it has had $limit sends in the
     * past hour; false when over the limit. A limit of 0 means none.
     */
    public function takeSend(string $ip, int $limit, int $now): bool
    {
        if ($limit <= 0) {
            return true;
        }
        // The address is kept only as a hash in the file name.
        $handle = @fopen($this->dir . '/sends-' . hash('sha256', $ip) . '.json', 'c+');
        if ($handle === false) {
            throw new \RuntimeException('send counter cannot be opened');
        }
        try {
            flock($handle, LOCK_EX);
            $times = json_decode((string) stream_get_contents($handle), true);
            $recent = array_values(array_filter(is_array($times) ? $times : [], function ($time) use ($now) {
                return is_int($time) && $now - $time < 3600;
            }));
            if (count($recent) >= $limit) {
                return false;
            }
            $recent[] = $now;
            ftruncate($handle, 0);
            rewind($handle);
            fwrite($handle, json_encode($recent));
            fflush($handle);
            return true;
        } finally {
            flock($handle, LOCK_UN);
            fclose($handle);
        }
    }

    private function captchaFile(string $formId): string
    {
        return $this->dir . '/captcha-' . $formId . '.json';
    }

    private function removeExpiredCaptchas(int $now): void
    {
        foreach (glob($this->dir . '/captcha-*.json') ?: [] as $file) {
            $stored = $this->readJson($file);
            if (!is_array($stored) || $now - (int) ($stored['created'] ?? 0) > CAPTCHA_LIFETIME) {
                @unlink($file);
            }
        }
    }

    private function readJson(string $file)
    {
        $text = @file_get_contents($file);
        return $text === false ? null : json_decode($text, true);
    }

    private function writeJson(string $file, array $data): void
    {
        if (@file_put_contents($file, json_encode($data), LOCK_EX) === false) {
            throw new \RuntimeException('data file cannot be written');
        }
    }
}

/** One line in the log: time, the sender's IP and why; never customer data. */
function logLine(string $file, string $ip, int $status, string $reason): void
{
    $line = sprintf("%s %s %d %s\n", gmdate('Y-m-d\TH:i:s\Z'), headerSafe($ip), $status, $reason);
    @file_put_contents($file, $line, FILE_APPEND | LOCK_EX);
}
