<?php
// The requests the form-mailer answers: the link test, the captcha image and
// the order itself. The handler gets the request and a mail sender from
// outside and returns its answer, so every rule runs without a web server.
// Every refusal sends nothing, answers with a status of its own and, where
// it points at tampering or a fault of the host, leaves a line in the log.

namespace Ordivo\FormMailer;

use PHPMailer\PHPMailer\PHPMailer;

/** What PHP received: the query, the posted fields, the files and the server values. */
final class Request
{
    /** @var array */
    public $get;
    /** @var array */
    public $post;
    /** @var array */
    public $files;
    /** @var array */
    public $server;

    public function __construct(array $get = [], array $post = [], array $files = [], array $server = [])
    {
        $this->get = $get;
        $this->post = $post;
        $this->files = $files;
        $this->server = $server;
    }

    public static function fromGlobals(): self
    {
        return new self($_GET, $_POST, $_FILES, $_SERVER);
    }
}

/** The answer: status, headers and body; sent by formmail.php. */
final class Response
{
    /** @var int */
    public $status;
    /** @var string[] */
    public $headers;
    /** @var string */
    public $body;

    public function __construct(int $status, array $headers, string $body)
    {
        $this->status = $status;
        $this->headers = $headers;
        $this->body = $body;
    }

    public function send(): void
    {
        http_response_code($this->status);
        foreach ($this->headers as $name => $value) {
            header($name . ': ' . $value);
        }
        echo $this->body;
    }
}

/** A refusal: the HTTP status, the German text for the customer, the log reason. */
class Refusal extends \Exception
{
    /** @var int */
    public $status;
    /** @var string */
    public $text;
    /** @var string|null */
    public $logReason;
    /** @var string|null */
    public $errorPage;

    public function __construct(int $status, string $text, ?string $logReason = null, ?string $errorPage = null)
    {
        parent::__construct($text);
        $this->status = $status;
        $this->text = $text;
        $this->logReason = $logReason;
        $this->errorPage = $errorPage;
    }
}

const TEXT_TOO_LARGE = 'Die Bestellung ist zu groß für diesen Server und wurde nicht gesendet. '
    . 'Bitte bestellen Sie weniger Artikel auf einmal oder wenden Sie sich an den Shop.';
const TEXT_PAGE_CHANGED = 'Das Bestellformular wurde geändert. Bitte laden Sie die Seite neu.';
const TEXT_NOT_STORED = 'Die Bestellung kann gerade nicht angenommen werden. Bitte versuchen Sie es später noch einmal.';
const TEXT_INVALID = 'Das Formular hat ungültige Werte gesendet.';

/** Names of the package's files. */
const CONFIG_FILE = 'formmail-config.php';
const DATA_FILE = 'formmail-daten.php';
const LOG_FILE = 'formmail-log.php';
const FONT_FILE = 'fonts/DejaVuSans-Bold.ttf';

/** Content types that the content of an upload may have, by extension; the first is sent. */
const UPLOAD_TYPES = [
    'pdf' => ['application/pdf'],
    'jpg' => ['image/jpeg'],
    'jpeg' => ['image/jpeg'],
    'png' => ['image/png'],
    'gif' => ['image/gif'],
    'txt' => ['text/plain'],
    'odt' => ['application/vnd.oasis.opendocument.text', 'application/zip'],
    'ods' => ['application/vnd.oasis.opendocument.spreadsheet', 'application/zip'],
    'doc' => ['application/msword', 'application/vnd.ms-office', 'application/CDFV2', 'application/x-ole-storage'],
    'xls' => ['application/vnd.ms-excel', 'application/vnd.ms-office', 'application/CDFV2', 'application/x-ole-storage'],
    'docx' => ['application/vnd.openxmlformats-officedocument.wordprocessingml.document', 'application/zip'],
    'xlsx' => ['application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', 'application/zip'],
    'zip' => ['application/zip'],
];

class Handler
{
    /** @var string */
    private $dir;
    /** @var MailSender|null */
    private $sender;
    /** @var callable|null */
    private $httpGet;
    /** @var int */
    private $now;
    /** @var array */
    private $settings = [];
    /** @var Request */
    private $request;
    /** @var string */
    private $ip = '';
    /** @var Store|null */
    private $store;
    /** @var Log */
    private $log;
    /** @var OrderStore|null */
    private $orders;

    /**
     * $sender null: PHPMailer with the configured transport. $httpGet fetches
     * a URL for the link test's own checks and returns the status (0: none).
     */
    public function __construct(string $dir, ?MailSender $sender = null, ?int $now = null, ?callable $httpGet = null)
    {
        $this->dir = rtrim($dir, '/');
        $this->sender = $sender;
        $this->now = $now ?? time();
        $this->httpGet = $httpGet;
        $this->log = new Log(null);
    }

    public function handle(Request $request): Response
    {
        $this->request = $request;
        $this->ip = (string) ($request->server['REMOTE_ADDR'] ?? '');
        try {
            $action = is_string($request->get['action'] ?? null) ? $request->get['action'] : '';
            if ($action === 'checkurl' && !is_file($this->dir . '/' . CONFIG_FILE)) {
                return $this->page(200, 'FormMailer', 'Der FormMailer ist erreichbar, aber nicht eingerichtet:',
                    ['Fehler: Einstellungen (formmail-config.php) fehlen: laden Sie das ganze FormMailer-Paket hoch.']);
            }
            $this->settings = $this->loadSettings();
            $this->ip = clientIp($request->server, $this->settings['vertrauenswuerdige_proxies'] ?? []);
            $this->openStore();
            $this->moveBackups();
            if ($action === 'checkurl') {
                return $this->checkUrl();
            }
            if ($action === 'captcha') {
                return $this->captchaImage();
            }
            if ($action === 'outbox') {
                return $this->outboxAction();
            }
            if ($action !== '') {
                throw new Refusal(400, 'Diese Anfrage kennt der FormMailer nicht.', 'unknown action');
            }
            if (($request->server['REQUEST_METHOD'] ?? '') !== 'POST') {
                throw new Refusal(405, 'Bestellungen nimmt der FormMailer nur über das Bestellformular an.',
                    'order not sent by POST');
            }
            return $this->order();
        } catch (Refusal $refusal) {
            return $this->refuse($refusal);
        } catch (StoreFailure $failure) {
            $this->logLine(503, 'data store failed: ' . $failure->getMessage());
            return $this->page(503, 'Nicht gesendet', TEXT_NOT_STORED);
        } catch (\PDOException $failure) {
            // The driver's message may name the database host and user.
            $this->logLine(503, 'order store failed (' . $failure->getCode() . ')');
            return $this->page(503, 'Nicht gesendet', TEXT_NOT_STORED);
        } catch (\Throwable $error) {
            $this->logLine(500, 'internal error ' . get_class($error) . ': ' . maskAddresses($error->getMessage()));
            return $this->page(500, 'Fehler', 'Die Bestellung konnte nicht verarbeitet werden. Bitte versuchen Sie es später noch einmal.');
        }
    }

    /**
     * The owner's configuration with the generated data over it. An old
     * package has only formmail-config.php, which then holds both.
     */
    private function loadSettings(): array
    {
        $settings = loadPackageConfig($this->dir);
        if ($settings === null) {
            throw new Refusal(500, 'Der FormMailer ist noch nicht eingerichtet: formmail-config.php fehlt.', 'configuration missing');
        }
        return $settings;
    }

    private function dataDir(): ?string
    {
        return dataFolder($this->dir, $this->settings);
    }

    private function openStore(): void
    {
        $dir = $this->dataDir();
        if ($dir === null) {
            return;
        }
        try {
            $this->store = new Store($dir);
            $this->log = new Log($dir . '/' . LOG_FILE);
        } catch (StoreFailure $failure) {
            $this->store = null;
        }
    }

    /**
     * Copies of the settings that an editor or FTP program left beside the
     * script ("formmail-config.php~", ".bak") would be served as text, SMTP
     * password included, by a host that ignores .htaccess: they go into the
     * data folder, as files that answer 404.
     */
    private function moveBackups(): void
    {
        if ($this->store === null) {
            return;
        }
        foreach (glob($this->dir . '/{.,}formmail-{config,daten}*', GLOB_BRACE) ?: [] as $path) {
            $name = basename($path);
            if (in_array($name, [CONFIG_FILE, DATA_FILE], true) || !is_file($path)) {
                continue;
            }
            $content = @file_get_contents($path);
            try {
                $this->store->writeGuarded($this->store->dir() . '/backups/' . bin2hex(random_bytes(4)) . '-'
                    . preg_replace('/[^A-Za-z0-9._-]/', '_', $name) . '.php', base64_encode((string) $content));
            } catch (StoreFailure $failure) {
                continue;
            }
            if ($content !== false && @unlink($path)) {
                $this->logLine(200, "settings backup $name moved into the data folder");
            }
        }
    }

    private function store(): Store
    {
        if ($this->store === null) {
            throw new StoreFailure('data folder missing or not writable');
        }
        return $this->store;
    }

    /** The client's IP as the log and the counters know it: an HMAC, never the address. */
    private function ipKey(): string
    {
        $secret = $this->store()->secret((string) ($this->settings['ip_secret'] ?? ''));
        return hash_hmac('sha256', $this->ip, $secret);
    }

    private function logLine(int $status, string $reason): void
    {
        try {
            $who = 'ip:' . substr($this->ipKey(), 0, 12);
        } catch (StoreFailure $failure) {
            $who = 'ip:-';
        }
        // Reasons may quote a transport's words; no address reaches the log.
        $this->log->write($who, $status, maskAddresses($reason));
    }

    private function refuse(Refusal $refusal): Response
    {
        if ($refusal->logReason !== null) {
            $this->logLine($refusal->status, $refusal->logReason);
        }
        if ($refusal->errorPage !== null) {
            return $this->redirect($refusal->errorPage);
        }
        return $this->page($refusal->status, 'Nicht gesendet', $refusal->text);
    }

    private function page(int $status, string $title, string $text, array $items = []): Response
    {
        $list = '';
        foreach ($items as $item) {
            $list .= '<li>' . html($item) . "</li>\n";
        }
        $body = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" . html($title)
            . "</title></head>\n<body>\n<h1>" . html($title) . "</h1>\n<p>" . html($text) . "</p>\n"
            . ($list === '' ? '' : "<ul>\n$list</ul>\n") . "</body></html>\n";
        return new Response($status, ['Content-Type' => 'text/html; charset=utf-8', 'Cache-Control' => 'no-store'], $body);
    }

    private function redirect(string $url): Response
    {
        return new Response(303, ['Location' => headerSafe($url)], '');
    }

    private static function formId($value): ?string
    {
        return is_string($value) && preg_match('/^\d{1,7}$/', $value) ? $value : null;
    }

    /**
     * Whose captcha code: the visit token of the page; a page from before
     * tokens has one code per form number.
     */
    private static function captchaKey($token, $formId): ?string
    {
        if (is_string($token) && preg_match('/^[0-9a-f]{32}$/', $token)) {
            return $token;
        }
        $formId = self::formId($formId);
        return $formId === null ? null : 'form-' . $formId;
    }

    private function captchaImage(): Response
    {
        $key = self::captchaKey($this->request->get['token'] ?? null, $this->request->get['id'] ?? null);
        if ($key === null || (isset($this->request->get['token']) && strlen($key) !== 32)) {
            throw new Refusal(400, 'Die Formularnummer fehlt oder ist ungültig.');
        }
        if (!$this->store()->take('captcha-ip', $this->ipKey(), 30, 60, $this->now)) {
            throw new Refusal(429, 'Zu viele Anfragen. Bitte warten Sie eine Minute.', 'captcha requests over the limit');
        }
        $code = $this->store()->newCaptcha($key, $this->now);
        return new Response(200, ['Content-Type' => 'image/png', 'Cache-Control' => 'no-store'],
            captchaPng($code, $this->dir . '/' . FONT_FILE));
    }

    // ---- the order: validate, compute, (store), send, answer -------------

    private function order(): Response
    {
        $post = $this->receive();
        $token = validToken($post['bestell_token'] ?? null);
        // A post of a visit that already ordered (double click, reload, two
        // posts racing) answers with that order and sends nothing again.
        $release = $token === null ? null : $this->orders()->lockToken($token);
        try {
            $earlier = $token === null ? null : $this->orders()->orderByToken($token);
            if ($earlier !== null) {
                $this->logLine(200, 'order ' . $earlier['number'] . ' posted again, answered without a new order');
                return $this->answer($post, $earlier['number']);
            }
            $checked = $this->validate($post);
            $order = $this->computeOrder($post);
            $stored = $this->storeOrder($post, $order, $checked, $token);
        } finally {
            if ($release !== null) {
                $release();
            }
        }
        $this->sendWaiting($stored['id']);
        return $this->answer($post, $stored['number']);
    }

    /** The order store; a store that cannot be opened takes no order. */
    private function orders(): OrderStore
    {
        if ($this->orders === null) {
            $this->store();
            $this->orders = OrderStore::open($this->settings, $this->dataDir());
        }
        return $this->orders;
    }

    /** The posted fields as UTF-8 text, or the refusal of a post that did not arrive whole. */
    private function receive(): array
    {
        $request = $this->request;
        // PHP drops a body above post_max_size: nothing of the page came, so
        // the configured file error page answers.
        if (!$request->post && !$request->files && (int) ($request->server['CONTENT_LENGTH'] ?? 0) > 0) {
            $page = trim((string) ($this->settings['fehlerseiten']['datei'] ?? ''));
            throw new Refusal(413, 'Die Datei ist zu groß.', 'post larger than post_max_size', $page === '' ? null : $page);
        }
        $post = cleanPosted(decodePosted($request->post, $this->encoding($request->post)));
        $this->checkComplete($post);
        return $post;
    }

    /**
     * A post PHP may have cut at max_input_vars is refused, never mailed as
     * an order with the tail missing. The page's last input is the marker;
     * a page from before the marker (no fingerprint either) is believed
     * whole only while it stays below the limit.
     */
    private function checkComplete(array $post): void
    {
        if (($post['bestell_ende'] ?? null) === '1') {
            return;
        }
        $inputs = countInputs($this->request->post) + countInputs($this->request->files);
        $limit = (int) ini_get('max_input_vars');
        $limit = $limit > 0 ? $limit : 1000;
        $fingerprint = isset($post['bestell_fingerprint']) && $post['bestell_fingerprint'] !== '';
        // Fewer articles than the package's price list: the tail is missing.
        $short = !empty($this->settings['_daten'])
            && count(preg_grep('/^b_name\d+$/', array_keys($post))) < count($this->settings['artikel'] ?? []);
        if ($fingerprint || $inputs >= $limit || $short) {
            throw new Refusal(413, TEXT_TOO_LARGE,
                "order may be cut: $inputs inputs, max_input_vars $limit, no end marker");
        }
    }

    /** The checks of everything posted; returns the recipients and the attachments. */
    private function validate(array $post): array
    {
        $this->checkFingerprint($post);
        $this->checkThanks($post);
        foreach (['email'] as $name) {
            if (is_string($post[$name] ?? null) && breaksHeader($post[$name])) {
                throw new Refusal(400, TEXT_INVALID, "line break in $name");
            }
        }
        $recipients = $this->recipients($post);
        $this->checkCaptcha($post);
        $attachments = $this->uploads($post);
        if (!$this->store()->take('sends', $this->ipKey(), (int) ($this->settings['sendungen_pro_stunde'] ?? 0), 3600, $this->now)) {
            throw new Refusal(429, 'Von Ihrer Adresse kamen in der letzten Stunde zu viele Bestellungen. Bitte versuchen Sie es später noch einmal.',
                'send limit reached', $this->errorPage($post, 'settings_error_iplock', 'ipsperre'));
        }
        return ['recipients' => $recipients, 'attachments' => $attachments];
    }

    private function checkFingerprint(array $post): void
    {
        $expected = (string) ($this->settings['fingerprint'] ?? '');
        $posted = is_string($post['bestell_fingerprint'] ?? null) ? $post['bestell_fingerprint'] : '';
        if ($expected !== '' && $posted !== '' && !hash_equals($expected, $posted)) {
            throw new Refusal(409, TEXT_PAGE_CHANGED, 'page and package differ: export the form-mailer package again');
        }
    }

    private function checkThanks(array $post): void
    {
        $thanks = is_string($post['settings_thanks'] ?? null) ? $post['settings_thanks'] : '';
        if ($thanks !== '' && $this->configuredThanks($thanks) === null) {
            throw new Refusal(403, 'Die Danke-Seite dieses Formulars ist nicht freigegeben.', 'thank-you page not allowed');
        }
    }

    /** The configured spelling of a thank-you address, null when it is none of them. */
    private function configuredThanks(string $posted): ?string
    {
        foreach ($this->settings['danke_seiten'] ?? [] as $page) {
            if (isAllowed($posted, [$page])) {
                return trim((string) $page);
            }
        }
        return null;
    }

    private function checkCaptcha(array $post): void
    {
        if (empty($this->settings['captcha'])) {
            return;
        }
        $key = self::captchaKey($post['bestell_token'] ?? null, $post['settings_formid'] ?? null);
        $given = is_string($post['captcha_code'] ?? null) ? $post['captcha_code'] : '';
        if ($key === null || !$this->store()->checkCaptcha($key, $given, $this->now)) {
            throw new Refusal(403, 'Der Sicherheitscode war falsch oder ist abgelaufen. Bitte laden Sie das Formular neu.',
                null, $this->errorPage($post, 'settings_error_captcha', 'captcha'));
        }
    }

    private function computeOrder(array $post): array
    {
        try {
            $articles = matchArticles($this->settings['artikel'] ?? [], $post);
            return computeOrder($articles, $post, (string) ($this->settings['steuer'] ?? 'brutto'));
        } catch (PageMismatch $mismatch) {
            throw new Refusal(409, TEXT_PAGE_CHANGED, 'page and package differ: ' . $mismatch->getMessage()
                . '; export the form-mailer package again');
        } catch (BadQuantity $bad) {
            throw new Refusal(400, 'Bitte geben Sie die Mengen als ganze Zahlen ein (zum Beispiel 3 oder 1.000).',
                'no whole number in ' . $bad->getMessage());
        }
    }

    /**
     * The recipients: for each of the three places the customer's choice in
     * the list of that name, else the page's fixed address; each must be a
     * configured one.
     */
    private function recipients(array $post): array
    {
        $key = (int) ($this->settings['schluessel'] ?? 0x5A);
        $crypted = ($post['settings_cryptmail'] ?? '') === '1';
        $recipients = [];
        foreach (['admin', 'admin1', 'admin2'] as $slot) {
            $chosen = is_string($post[$slot] ?? null) ? $post[$slot] : '';
            $fixed = $this->settings['adressen'][$slot] ?? null;
            if ($chosen === '' && is_string($fixed)) {
                // The package names the page's fixed address; what the post says instead does not count.
                if (trim($fixed) !== '' && !isAllowed($fixed, $recipients)) {
                    $recipients[] = trim($fixed);
                }
                continue;
            }
            $value = $chosen !== '' ? $chosen : (is_string($post["settings_$slot"] ?? null) ? $post["settings_$slot"] : '');
            if ($value === '') {
                continue;
            }
            $address = $crypted ? unscramble($value, $key) : $value;
            if ($address === null) {
                throw new Refusal(400, TEXT_INVALID, "broken scrambled value $slot");
            }
            if (breaksHeader($address)) {
                throw new Refusal(400, TEXT_INVALID, "line break in recipient $slot");
            }
            if (!isAllowed($address, $this->settings['empfaenger'] ?? []) || !PHPMailer::validateAddress(trim($address))) {
                throw new Refusal(403, 'Dieser Empfänger ist für das Formular nicht freigegeben.', "recipient $slot not allowed");
            }
            if (!isAllowed($address, $recipients)) {
                $recipients[] = trim($address);
            }
        }
        if (!$recipients) {
            // A page from before the recipient inputs: the first configured address.
            $first = trim((string) (($this->settings['empfaenger'] ?? [])[0] ?? ''));
            if ($first === '') {
                throw new Refusal(400, 'Das Formular nennt keinen Empfänger.', 'no recipient');
            }
            $recipients[] = $first;
        }
        return $recipients;
    }

    /**
     * The configured error page when the page asks for it; null for the
     * script's own message. A page address that is not the configured one is
     * logged and not followed.
     */
    private function errorPage(array $post, string $field, string $kind): ?string
    {
        $posted = is_string($post[$field] ?? null) ? base64Text($post[$field]) : '';
        if ($posted === null || ($posted !== '' && breaksHeader($posted))) {
            $this->logLine(400, "broken error page $field");
            return null;
        }
        if ($posted === '') {
            return null;
        }
        $configured = trim((string) ($this->settings['fehlerseiten'][$kind] ?? ''));
        if (!isAllowed($posted, [$configured])) {
            $this->logLine(403, "error page $field not allowed");
            return null;
        }
        return $configured;
    }

    /**
     * The uploaded files as [temporary path, file name, content type]: only
     * under the page's upload fields, each checked for its size and for a
     * content that fits its extension, and handed to the mail straight from
     * PHP's upload folder, never stored anywhere else.
     */
    private function uploads(array $post): array
    {
        $limits = $this->settings['upload'] ?? [];
        $extensions = array_map('strtolower', $limits['endungen'] ?? []);
        $maxFile = (int) ($limits['max_datei'] ?? 0);
        $maxTotal = (int) ($limits['max_gesamt'] ?? 0);
        $fields = $this->settings['upload_felder'] ?? null;
        $encoding = $this->encoding($this->request->post);
        $maxUploads = (int) ini_get('max_file_uploads');
        if ($maxUploads > 0 && countInputs($this->request->files) >= $maxUploads) {
            throw $this->fileRefusal($post, 413, 'Es wurden zu viele Dateien gesendet.',
                "more files than max_file_uploads $maxUploads may have been cut");
        }
        $files = [];
        $total = 0;
        foreach ($this->request->files as $field => $upload) {
            if (!is_array($upload) || is_array($upload['error'] ?? null)
                || (is_array($fields) && !in_array((string) $field, $fields, true))) {
                throw $this->fileRefusal($post, 400, 'Die Datei konnte nicht angenommen werden.', 'file under a name the page has no upload field for');
            }
            $error = (int) ($upload['error'] ?? UPLOAD_ERR_NO_FILE);
            if ($error === UPLOAD_ERR_NO_FILE) {
                continue;
            }
            if ($error === UPLOAD_ERR_INI_SIZE || $error === UPLOAD_ERR_FORM_SIZE) {
                throw $this->fileRefusal($post, 413, 'Die Datei ist zu groß.');
            }
            $path = (string) ($upload['tmp_name'] ?? '');
            if ($error !== UPLOAD_ERR_OK || !$this->isUploadedFile($path)) {
                throw $this->fileRefusal($post, 400, 'Die Datei konnte nicht angenommen werden.');
            }
            $name = cleanText(headerSafe(basename(str_replace('\\', '/', toUtf8((string) ($upload['name'] ?? ''), $encoding)))));
            $extension = strtolower((string) pathinfo($name, PATHINFO_EXTENSION));
            if ($name === '' || !in_array($extension, $extensions, true) || !isset(UPLOAD_TYPES[$extension])) {
                throw $this->fileRefusal($post, 415, 'Dateien dieser Art werden nicht angenommen.');
            }
            $size = (int) ($upload['size'] ?? 0);
            $total += $size;
            if (($maxFile > 0 && $size > $maxFile) || ($maxTotal > 0 && $total > $maxTotal)) {
                throw $this->fileRefusal($post, 413, 'Die Datei ist zu groß.');
            }
            $found = contentType($path);
            if (!in_array($found, UPLOAD_TYPES[$extension], true)) {
                throw $this->fileRefusal($post, 415, 'Dateien dieser Art werden nicht angenommen.',
                    "content $found does not fit .$extension");
            }
            $files[] = [$path, $name, UPLOAD_TYPES[$extension][0]];
        }
        return $files;
    }

    /** PHP's own check in a server; a test hands in files it made itself. */
    private function isUploadedFile(string $path): bool
    {
        return PHP_SAPI === 'cli' ? is_file($path) : is_uploaded_file($path);
    }

    private function fileRefusal(array $post, int $status, string $text, ?string $reason = null): Refusal
    {
        return new Refusal($status, $text, $reason, $this->errorPage($post, 'settings_error_fileerror', 'datei'));
    }

    /**
     * Stores the order with the shop's mail and the customer's copy queued
     * in its outbox, both carrying the number the store gives it.
     */
    private function storeOrder(array $post, array $order, array $checked, ?string $token): array
    {
        $recipients = $checked['recipients'];
        $fields = customerFields($post);
        $customer = $this->customerAddress($post);
        if ($customer === null) {
            unset($fields['email']);
        }
        $customer = (string) $customer;
        $currency = (string) ($this->settings['waehrung'] ?? '');
        $meta = $this->mailMeta($post);
        $copyTo = $customer !== '' && $this->setting('kopie_an_kunden', false) && $this->copyAllowed($customer) ? $customer : '';
        $record = [
            'name' => customerName($fields),
            'email' => $customer,
            'fields' => $fields,
            'lines' => $order['lines'],
            'total' => $order['total'],
            'vat' => $order['vat'],
            'net' => $order['net'],
            'gross' => $order['gross'],
            'cent' => $order['cent'],
            'waehrung' => $currency,
            'hinweise' => totalsNotes($order, $meta, $currency === '' ? '' : ' ' . $currency),
            'mailtext' => $meta['mailtext'] === '' ? '' : mailText($meta['mailtext'], $fields, false),
            'empfaenger' => $recipients,
            'absender' => $meta['sender_info'] ?? [],
        ];
        return $this->orders()->storeOrder($record, $token, $this->now, $checked['attachments'],
            $this->orderMails($order, $fields, $meta, $recipients, $customer, $copyTo));
    }

    /**
     * The customer's address to answer and copy to: '' when there is none,
     * null when the page sent the shop's own address in "email" (a page
     * without an email field of its own does), which is then no field of
     * the customer's either.
     */
    private function customerAddress(array $post): ?string
    {
        $email = trim(is_string($post['email'] ?? null) ? $post['email'] : '');
        $shopAddresses = $this->settings['empfaenger'] ?? [];
        if ($email !== '' && isAllowed($email, $shopAddresses)) {
            return null;
        }
        return $email !== '' && PHPMailer::validateAddress($email) ? $email : '';
    }

    /** What the mails say besides the order: the mail text, the totals the page showed, the sender. */
    private function mailMeta(array $post): array
    {
        $meta = ['mailtext' => (string) ($this->settings['mailtext'] ?? '')];
        foreach (['page_total' => 'b_gesamt', 'page_vat' => 'b_mwst'] as $metaKey => $name) {
            if (is_string($post[$name] ?? null)) {
                $meta[$metaKey] = $post[$name];
            }
        }
        if ($this->setting('ip_informationen', ($post['settings_ip'] ?? '') === '-1')) {
            $meta['sender_info'] = [
                'IP-Adresse' => $this->ip,
                'Browser' => headerSafe((string) ($this->request->server['HTTP_USER_AGENT'] ?? '')),
                'Zeit' => date('d.m.Y H:i:s', $this->now),
            ];
        }
        return $meta;
    }

    /** The mails of an order once the store has given its number: the shop's, and the customer's copy. */
    private function orderMails(array $order, array $fields, array $meta, array $recipients, string $customer,
        string $copyTo): callable
    {
        $currency = (string) ($this->settings['waehrung'] ?? '');
        $sender = trim((string) ($this->settings['absender'] ?? ''));
        $sender = $sender !== '' ? $sender : $recipients[0];
        return function (string $number, array $attachments) use ($order, $fields, $meta, $currency, $sender,
            $recipients, $customer, $copyTo): array {
            $shopMail = $this->mail($sender, $recipients, mailBodies($order, $fields, ['number' => $number] + $meta, $currency), $number);
            $shopMail->replyTo = $customer;
            $messages = [outboxMessage($shopMail, 'shop', $attachments)];
            if ($copyTo !== '') {
                $copy = $this->mail($sender, [$copyTo], mailBodies($order, array_map('Ordivo\FormMailer\defused', $fields),
                    ['number' => $number, 'mailtext' => $meta['mailtext']], $currency), $number);
                $copy->replyTo = $recipients[0];
                $messages[] = outboxMessage($copy, 'kopie', []);
            }
            return $messages;
        };
    }

    /**
     * The copy goes to an address anyone can type: capped per hour for the
     * shop and per address.
     */
    private function copyAllowed(string $customer): bool
    {
        try {
            $perHour = (int) ($this->settings['kopien_pro_stunde'] ?? 30);
            $addressKey = hash_hmac('sha256', strtolower($customer), $this->store()->secret((string) ($this->settings['ip_secret'] ?? '')));
            if (!$this->store()->take('copies-address', $addressKey, 1, 600, $this->now)) {
                $this->logLine(200, 'customer copy left out: one per address in 10 minutes');
                return false;
            }
            if (!$this->store()->take('copies', 'shop', $perHour > 0 ? $perHour : 30, 3600, $this->now)) {
                $this->logLine(200, 'customer copy left out: copies per hour reached');
                return false;
            }
            return true;
        } catch (StoreFailure $failure) {
            $this->logLine(200, 'customer copy left out, data store failed: ' . $failure->getMessage());
            return false;
        }
    }

    /**
     * Sends the new order's mails, then a few older waiting ones, bounded in
     * number and time. A failure leaves the mail queued; the order is stored
     * and the customer gets the answer all the same.
     */
    private function sendWaiting(?int $orderId, int $others = 3, float $seconds = 10.0): array
    {
        $result = ['sent' => 0, 'failed' => 0];
        try {
            $send = outboxSender($this->sender(), $this->orders(), function (string $reason): void {
                $this->logLine(200, $reason);
            });
            $log = function (string $reason): void {
                $this->logLine(502, $reason);
            };
            if ($orderId !== null) {
                $result = $this->orders()->processOutbox($send, $this->now, 5, $seconds, $orderId, $log);
            }
            if (!$result['failed'] && $others > 0) {
                $more = $this->orders()->processOutbox($send, $this->now, $others, $seconds, null, $log);
                $result = ['sent' => $result['sent'] + $more['sent'], 'failed' => $more['failed']];
            }
        } catch (\Throwable $error) {
            $this->logLine(500, 'outbox not worked through: ' . get_class($error) . ': ' . $error->getMessage());
        }
        return $result;
    }

    /** The owner's cron job: works through the waiting mails when the key fits. */
    private function outboxAction(): Response
    {
        $key = (string) ($this->settings['outbox_schluessel'] ?? '');
        $given = is_string($this->request->get['key'] ?? null) ? $this->request->get['key'] : '';
        if ($key === '' || !hash_equals($key, $given)) {
            throw new Refusal(403, 'Der Schlüssel für die Warteschlange fehlt oder ist falsch.', 'outbox run with a wrong key');
        }
        $result = $this->sendWaiting(null, 20, 20.0);
        $state = $this->orders()->outboxState();
        return new Response(200, ['Content-Type' => 'text/plain; charset=utf-8', 'Cache-Control' => 'no-store'],
            sprintf("gesendet: %d\nfehlgeschlagen: %d\nwartend: %d\n", $result['sent'], $result['failed'], $state['waiting']));
    }

    private function mail(string $sender, array $to, array $bodies, string $number): Mail
    {
        $mail = new Mail();
        $mail->from = $sender;
        $mail->to = $to;
        $subject = trim((string) ($this->settings['betreff'] ?? ''));
        $mail->subject = 'Bestellung ' . $number . ($subject === '' ? '' : ' – ' . $subject);
        $mail->plain = $bodies['plain'];
        $format = (string) ($this->settings['mailformat'] ?? ($this->request->post['settings_mailformat'] ?? ''));
        $mail->html = strtolower($format) === 'html' ? $bodies['html'] : null;
        return $mail;
    }

    private function sender(): MailSender
    {
        return $this->sender ?? ($this->sender = new PhpMailerSender($this->settings));
    }

    /** The page's encoding: the package's, else what an older page says. */
    private function encoding(array $post): string
    {
        $encoding = (string) ($this->settings['kodierung'] ?? '');
        if ($encoding !== '') {
            return $encoding;
        }
        return is_string($post['settings_encoding'] ?? null) ? $post['settings_encoding'] : 'utf-8';
    }

    /** A generated switch; a package from before the data file has none, then the fallback. */
    private function setting(string $key, bool $fallback): bool
    {
        return array_key_exists($key, $this->settings) ? (bool) $this->settings[$key] : $fallback;
    }

    private function answer(array $post, string $number): Response
    {
        $thanks = $this->configuredThanks(is_string($post['settings_thanks'] ?? null) ? $post['settings_thanks'] : '');
        if ($thanks === null || $thanks === '') {
            return $this->page(200, 'Vielen Dank', 'Ihre Bestellung wurde gesendet. Ihre Bestellnummer: ' . $number . '.');
        }
        return $this->redirect(withOrderNumber($thanks, $number));
    }

    // ---- the link test ---------------------------------------------------

    private function checkUrl(): Response
    {
        $check = new HostCheck($this->dir, $this->settings, $this->store, $this->log, $this->request->server, $this->httpGet);
        [$ok, $items] = $check->run();
        try {
            $state = $this->orders()->outboxState();
            $items[] = 'OK: Bestellspeicher (' . $this->orders()->pdo()->getAttribute(\PDO::ATTR_DRIVER_NAME) . '): erreichbar';
            $items[] = $state['waiting'] === 0 ? 'OK: Keine Mails warten auf den Versand.'
                : sprintf('Hinweis: %d Mails warten auf den Versand%s.', $state['waiting'],
                    $state['error'] === null ? '' : '; ältester Fehler: ' . maskAddresses($state['error']));
        } catch (StoreFailure | \PDOException $failure) {
            $ok = false;
            $items[] = 'Fehler: Der Bestellspeicher ist nicht erreichbar; ohne ihn nimmt der FormMailer keine Bestellung an. '
                . 'Prüfen Sie \'datenbank\' in formmail-config.php.';
        }
        return $this->page(200, 'FormMailer', $ok ? 'Der FormMailer ist erreichbar und eingerichtet.'
            : 'Der FormMailer ist erreichbar, aber nicht sicher oder nicht vollständig eingerichtet:', $items);
    }
}

/** The thank-you address with "bestellung=NUMBER" in its query, so the owner's page can show it. */
function withOrderNumber(string $url, string $number): string
{
    $hash = strpos($url, '#');
    $fragment = $hash === false ? '' : substr($url, $hash);
    $base = $hash === false ? $url : substr($url, 0, $hash);
    $glue = strpos($base, '?') === false ? '?' : (preg_match('/[?&]$/', $base) ? '' : '&');
    return $base . $glue . 'bestellung=' . rawurlencode($number) . $fragment;
}

/** The customer's name for the order list: first and last name, or the first field named like a name. */
function customerName(array $fields): string
{
    $byName = [];
    foreach ($fields as $name => $value) {
        $byName[strtolower((string) $name)] = trim((string) $value);
    }
    $first = $byName['vorname'] ?? '';
    $last = $byName['nachname'] ?? '';
    if ($first !== '' || $last !== '') {
        return trim($first . ' ' . $last);
    }
    foreach ($byName as $name => $value) {
        if ($value !== '' && strpos($name, 'name') !== false && strpos($name, 'firma') === false) {
            return $value;
        }
    }
    return '';
}

/** The number of values in a posted array, counted as PHP counts input variables. */
function countInputs(array $values): int
{
    $count = 0;
    foreach ($values as $value) {
        $count += is_array($value) ? max(1, countInputs($value)) : 1;
    }
    return $count;
}

/** The content type that the content shows, by finfo; '' when it cannot be read. */
function contentType(string $path): string
{
    if (!class_exists('finfo')) {
        return '';
    }
    $type = (new \finfo(FILEINFO_MIME_TYPE))->file($path);
    return is_string($type) ? $type : '';
}

/**
 * The client's address: REMOTE_ADDR, unless that is a trusted proxy; then
 * the last address of X-Forwarded-For that is not one of them.
 */
function clientIp(array $server, array $trustedProxies): string
{
    $ip = (string) ($server['REMOTE_ADDR'] ?? '');
    if (!in_array($ip, $trustedProxies, true)) {
        return $ip;
    }
    $chain = array_map('trim', explode(',', (string) ($server['HTTP_X_FORWARDED_FOR'] ?? '')));
    for ($i = count($chain) - 1; $i >= 0; $i--) {
        if (filter_var($chain[$i], FILTER_VALIDATE_IP) === false) {
            return $ip;
        }
        if (!in_array($chain[$i], $trustedProxies, true)) {
            return $chain[$i];
        }
    }
    return $ip;
}
