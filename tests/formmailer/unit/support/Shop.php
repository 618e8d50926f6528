<?php
// A form-mailer package in a temporary folder for the handler's tests: the
// owner's configuration, the page's generated data and a mail sender that
// keeps the mails or fails as a transport can; and the post its page sends.

use Ordivo\FormMailer\Handler;
use Ordivo\FormMailer\Mail;
use Ordivo\FormMailer\MailFailure;
use Ordivo\FormMailer\MailSender;
use Ordivo\FormMailer\Request;
use Ordivo\FormMailer\Response;

/** Keeps every mail; the n-th send (from 1) fails or has refused recipients as set. */
final class RecordingSender implements MailSender
{
    /** @var Mail[] */
    public $sent = [];
    /** @var array<int, string> send number => the transport's error text */
    public $failures = [];
    /** @var array<int, string[]> send number => the addresses the server refuses */
    public $refusals = [];
    /** @var int */
    private $calls = 0;

    public function send(Mail $mail): array
    {
        $this->calls++;
        if (isset($this->failures[$this->calls])) {
            throw new MailFailure($this->failures[$this->calls]);
        }
        $this->sent[] = $mail;
        return $this->refusals[$this->calls] ?? [];
    }
}

final class Shop
{
    public const FINGERPRINT = '0123456789abcdef0123456789abcdef';

    /** @var string */
    public $dir;
    /** @var RecordingSender */
    public $sender;
    /** @var int */
    public $now = 1700000000;

    public function __construct(array $config = [], array $data = [])
    {
        $this->dir = sys_get_temp_dir() . '/ordivo-shop-' . bin2hex(random_bytes(6));
        mkdir($this->dir, 0700);
        $this->sender = new RecordingSender();
        // The captcha's font, as the build puts it into the package.
        mkdir($this->dir . '/fonts');
        symlink(getenv('ORDIVO_CAPTCHA_FONT') ?: '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
            $this->dir . '/' . \Ordivo\FormMailer\FONT_FILE);
        $this->write(\Ordivo\FormMailer\CONFIG_FILE, array_replace([
            'versand' => 'mail',
            'upload' => ['max_datei' => 100000, 'max_gesamt' => 200000, 'endungen' => ['pdf', 'txt', 'png']],
            'sendungen_pro_stunde' => 10,
            'kopien_pro_stunde' => 30,
            'datenordner' => 'daten-test',
            'ip_secret' => str_repeat('ab', 32),
            'vertrauenswuerdige_proxies' => [],
        ], $config));
        if ($data !== ['_none' => true]) {
            $this->write(\Ordivo\FormMailer\DATA_FILE, array_replace(self::data(), $data));
        }
    }

    /** The generated data of a page with two articles, a copy to the customer and no captcha. */
    public static function data(): array
    {
        return [
            'schluessel' => 0x5A,
            'empfaenger' => ['bestellung@example.com', 'lager@example.com'],
            'adressen' => ['admin' => 'bestellung@example.com', 'admin1' => '', 'admin2' => ''],
            'absender' => 'bestellung@example.com',
            'danke_seiten' => ['https://shop.example/Danke.html'],
            'fehlerseiten' => ['ipsperre' => '', 'datei' => '', 'captcha' => ''],
            'captcha' => false,
            'steuer' => 'brutto',
            'waehrung' => '€',
            'artikel' => [
                ['nummer' => 'T-1', 'name' => 'Tee', 'preis' => 4.5, 'mwst' => 7, 'art' => 0, 'optionen' => []],
                ['nummer' => 'K-1', 'name' => 'Kanne', 'preis' => 20, 'mwst' => 19, 'art' => 0, 'optionen' => []],
            ],
            'fingerprint' => self::FINGERPRINT,
            'betreff' => 'Bestellung im Teeladen',
            'mailtext' => 'Danke, {#name#}!',
            'mailformat' => 'plain',
            'kopie_an_kunden' => true,
            'ip_informationen' => false,
            'upload_felder' => ['anhang'],
            'eingaben' => 40,
        ];
    }

    private function write(string $file, array $values): void
    {
        file_put_contents($this->dir . '/' . $file, "<?php\nif (!defined('ORDIVO_FORMMAILER')) { http_response_code(404); exit; }\nreturn "
            . var_export($values, true) . ";\n");
    }

    /** What the page posts for 2 × Tee and 1 × Kanne, with its marker last. */
    public static function post(array $changes = []): array
    {
        $post = [
            // Each post a visit of its own: one token is one order.
            'bestell_token' => bin2hex(random_bytes(16)),
            'bestell_fingerprint' => self::FINGERPRINT,
            'settings_admin' => 'bestellung@example.com',
            'settings_thanks' => 'https://shop.example/danke.html',
            'b_name0' => 'Tee', 'b_bestnr0' => 'T-1', 'b_anz0' => '2',
            'b_name1' => 'Kanne', 'b_bestnr1' => 'K-1', 'b_anz1' => '1',
            'b_gesamt' => '29,00',
            'name' => 'Erika Mustermann',
            'email' => 'erika@example.com',
            'bestell_ende' => '1',
        ];
        foreach ($changes as $name => $value) {
            if ($value === null) {
                unset($post[$name]);
            } else {
                // A changed value keeps its place; a new one comes before the marker.
                $end = $post['bestell_ende'] ?? null;
                unset($post['bestell_ende']);
                $post[$name] = $value;
                if ($end !== null && $name !== 'bestell_ende') {
                    $post['bestell_ende'] = $end;
                }
            }
        }
        return $post;
    }

    public function handler(): Handler
    {
        return new Handler($this->dir, $this->sender, $this->now);
    }

    public function order(array $post, array $files = [], array $server = []): Response
    {
        return $this->handler()->handle(new Request([], $post, $files,
            $server + ['REQUEST_METHOD' => 'POST', 'REMOTE_ADDR' => '192.0.2.7']));
    }

    public function get(array $query, array $server = [], ?callable $httpGet = null): Response
    {
        return (new Handler($this->dir, $this->sender, $this->now, $httpGet))->handle(new Request($query, [], [],
            $server + ['REQUEST_METHOD' => 'GET', 'REMOTE_ADDR' => '192.0.2.7']));
    }

    public function log(): string
    {
        $file = $this->dir . '/daten-test/' . \Ordivo\FormMailer\LOG_FILE;
        return is_file($file) ? (string) file_get_contents($file) : '';
    }

    /** Every file below the package, for what must not be written down. */
    public function storedText(): string
    {
        $text = '';
        $files = new RecursiveIteratorIterator(new RecursiveDirectoryIterator($this->dir, FilesystemIterator::SKIP_DOTS));
        foreach ($files as $file) {
            $text .= $file->getPathname() . "\n" . file_get_contents($file->getPathname()) . "\n";
        }
        return $text;
    }

    public function remove(): void
    {
        exec('chmod -R u+rwx ' . escapeshellarg($this->dir) . ' && rm -rf ' . escapeshellarg($this->dir));
    }
}
