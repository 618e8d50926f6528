<?php
// The requests the form-mailer answers: the link test, the captcha image and
// the order itself. Every refusal sends nothing, answers with a status of its
// own and, where it points at tampering, leaves a line in the log.

namespace Ordivo\FormMailer;

use PHPMailer\PHPMailer\PHPMailer;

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

class Handler
{
    /** @var string */
    private $dir;
    /** @var array */
    private $config;
    /** @var string */
    private $ip;

    public function __construct(string $dir)
    {
        $this->dir = $dir;
        $this->ip = (string) ($_SERVER['REMOTE_ADDR'] ?? '');
    }

    public function run(): void
    {
        try {
            $action = isset($_GET['action']) && is_string($_GET['action']) ? $_GET['action'] : '';
            if ($action === 'checkurl') {
                $this->checkUrl();
                return;
            }
            $this->config = $this->loadConfig();
            if ($action === 'captcha') {
                $this->captchaImage();
                return;
            }
            if ($action !== '') {
                throw new Refusal(400, 'Diese Anfrage kennt der FormMailer nicht.', 'unknown action');
            }
            if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
                throw new Refusal(405, 'Bestellungen nimmt der FormMailer nur über das Bestellformular an.',
                    'order not sent by POST');
            }
            $this->order();
        } catch (Refusal $refusal) {
            $this->refuse($refusal);
        } catch (\Throwable $error) {
            // The message may hold addresses; the log gets the class only.
            logLine($this->logFile(), $this->ip, 500, 'internal error ' . get_class($error));
            $this->page(500, 'Fehler', 'Die Bestellung konnte nicht verarbeitet werden. Bitte versuchen Sie es später noch einmal.');
        }
    }

    private function logFile(): string
    {
        return $this->dir . '/formmail.log';
    }

    private function loadConfig(): array
    {
        // The two files answer only when included from here.
        if (!defined('ORDIVO_FORMMAILER')) {
            define('ORDIVO_FORMMAILER', true);
        }
        $file = $this->dir . '/formmail-config.php';
        $config = is_file($file) ? include $file : null;
        if (!is_array($config)) {
            throw new Refusal(500, 'Der FormMailer ist noch nicht eingerichtet: formmail-config.php fehlt.', 'configuration missing');
        }
        // The page's data, written by every export; an older package holds
        // them in its configuration.
        $dataFile = $this->dir . '/formmail-daten.php';
        $data = is_file($dataFile) ? include $dataFile : null;
        return is_array($data) ? array_merge($config, $data) : $config;
    }

    private function refuse(Refusal $refusal): void
    {
        if ($refusal->logReason !== null) {
            logLine($this->logFile(), $this->ip, $refusal->status, $refusal->logReason);
        }
        if ($refusal->errorPage !== null) {
            $this->redirect($refusal->errorPage);
            return;
        }
        $this->page($refusal->status, 'Nicht gesendet', $refusal->text);
    }

    private function page(int $status, string $title, string $text, array $items = []): void
    {
        http_response_code($status);
        header('Content-Type: text/html; charset=utf-8');
        header('Cache-Control: no-store');
        $list = '';
        foreach ($items as $item) {
            $list .= '<li>' . html($item) . "</li>\n";
        }
        echo "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" . html($title)
            . "</title></head>\n<body>\n<h1>" . html($title) . "</h1>\n<p>" . html($text) . "</p>\n"
            . ($list === '' ? '' : "<ul>\n$list</ul>\n") . "</body></html>\n";
    }

    private function redirect(string $url): void
    {
        http_response_code(303);
        header('Location: ' . headerSafe($url));
    }

    private function checkUrl(): void
    {
        $items = ['PHP ' . PHP_VERSION];
        $configFile = $this->dir . '/formmail-config.php';
        if (!defined('ORDIVO_FORMMAILER')) {
            define('ORDIVO_FORMMAILER', true);
        }
        $config = is_file($configFile) ? include $configFile : null;
        if (is_array($config)) {
            $transport = ($config['versand'] ?? 'mail') === 'smtp'
                ? 'Versand über SMTP (' . ($config['smtp']['host'] ?? '') . ')'
                : 'Versand über mail(): ' . (function_exists('mail') ? 'vorhanden' : 'fehlt');
            $items[] = $transport;
            $items[] = 'Einstellungen (formmail-config.php): gefunden';
        } else {
            $items[] = 'Einstellungen (formmail-config.php): fehlen';
        }
        $items[] = 'GD für das Captcha-Bild: ' . (function_exists('imagepng') ? 'vorhanden' : 'fehlt');
        $items[] = 'mbstring für Umlaute: ' . (function_exists('mb_convert_encoding') ? 'vorhanden' : 'fehlt');
        $this->page(200, 'FormMailer', 'Der FormMailer ist erreichbar.', $items);
    }

    private function store(): Store
    {
        $name = basename((string) ($this->config['datenordner'] ?? ''));
        if ($name === '' || $name === '.' || $name === '..') {
            throw new \RuntimeException('no data folder configured');
        }
        return new Store($this->dir . '/' . $name);
    }

    private static function formId($value): ?string
    {
        return is_string($value) && preg_match('/^\d{1,7}$/', $value) ? $value : null;
    }

    private function captchaImage(): void
    {
        $formId = self::formId($_GET['id'] ?? null);
        if ($formId === null) {
            throw new Refusal(400, 'Die Formularnummer fehlt oder ist ungültig.');
        }
        $code = $this->store()->newCaptcha($formId, time());
        header('Content-Type: image/png');
        header('Cache-Control: no-store');
        echo captchaPng($code);
    }

    private function order(): void
    {
        $config = $this->config;
        // PHP drops a body above post_max_size: nothing of the page came, so
        // the configured file error page answers.
        if (!$_POST && !$_FILES && (int) ($_SERVER['CONTENT_LENGTH'] ?? 0) > 0) {
            $page = trim((string) ($config['fehlerseiten']['datei'] ?? ''));
            throw new Refusal(413, 'Die Datei ist zu groß.', null, $page === '' ? null : $page);
        }
        $key = (int) ($config['schluessel'] ?? 0x5A);
        $encoding = is_string($_POST['settings_encoding'] ?? null) ? $_POST['settings_encoding'] : 'utf-8';
        $post = decodePosted($_POST, $encoding);
        $text = function (string $name) use ($post): string {
            return isset($post[$name]) && is_string($post[$name]) ? $post[$name] : '';
        };

        // The addresses the page names must be the configured ones.
        $thanks = $text('settings_thanks');
        if ($thanks !== '' && !isAllowed($thanks, $config['danke_seiten'] ?? [])) {
            throw new Refusal(403, 'Die Danke-Seite dieses Formulars ist nicht freigegeben.', 'thank-you page not allowed');
        }
        $scrambled = [];
        foreach (['settings_captcha', 'settings_tax', 'settings_mailtext'] as $name) {
            $scrambled[$name] = unscramble($text($name), $key);
            if ($scrambled[$name] === null) {
                throw new Refusal(400, 'Das Formular hat ungültige Werte gesendet.', "broken scrambled value $name");
            }
        }
        $recipients = $this->recipients($post, $key);
        $subject = $text('settings_subject');
        $email = trim($text('email'));
        foreach (['settings_subject' => $subject, 'email' => $email] as $name => $value) {
            if (breaksHeader($value)) {
                throw new Refusal(400, 'Das Formular hat ungültige Werte gesendet.', "line break in $name");
            }
        }

        $captchaOn = !empty($config['captcha']) || $scrambled['settings_captcha'] === 'true';
        if ($captchaOn) {
            $formId = self::formId($text('settings_formid'));
            if ($formId === null || !$this->store()->checkCaptcha($formId, $text('captcha_code'), time())) {
                throw new Refusal(403, 'Der Sicherheitscode war falsch oder ist abgelaufen. Bitte laden Sie das Formular neu.',
                    null, $this->errorPage($post, 'settings_error_captcha', 'captcha'));
            }
        }
        $attachments = $this->uploads($post);
        if (!$this->store()->takeSend($this->ip, (int) ($config['sendungen_pro_stunde'] ?? 0), time())) {
            throw new Refusal(429, 'Von Ihrer Adresse kamen in der letzten Stunde zu viele Bestellungen. Bitte versuchen Sie es später noch einmal.',
                'send limit reached', $this->errorPage($post, 'settings_error_iplock', 'ipsperre'));
        }

        $order = computeOrder($config['artikel'] ?? [], $post, (string) ($config['steuer'] ?? 'brutto'));
        $fields = customerFields($post);
        $shopAddresses = $config['empfaenger'] ?? [];
        // Without an email field of its own the page sends the shop's address
        // in "email"; that is no customer to answer or copy to.
        $customer = $email !== '' && PHPMailer::validateAddress($email) && !isAllowed($email, $shopAddresses) ? $email : '';
        if ($email !== '' && isAllowed($email, $shopAddresses)) {
            unset($fields['email']);
        }
        $mailText = mb_convert_encoding($scrambled['settings_mailtext'], 'UTF-8', 'Windows-1252');
        $meta = ['mailtext' => $mailText];
        foreach (['page_total' => 'b_gesamt', 'page_vat' => 'b_mwst'] as $metaKey => $name) {
            if (isset($post[$name]) && is_string($post[$name])) {
                $meta[$metaKey] = $post[$name];
            }
        }
        $currency = (string) ($config['waehrung'] ?? '');
        $asHtml = strtolower($text('settings_mailformat')) === 'html';
        $subject = $subject === '' ? 'Bestellung' : $subject;

        $shopMeta = $meta;
        if ($text('settings_ip') === '-1') {
            $shopMeta['sender_info'] = [
                'IP-Adresse' => $this->ip,
                'Browser' => headerSafe((string) ($_SERVER['HTTP_USER_AGENT'] ?? '')),
                'Zeit' => date('d.m.Y H:i:s'),
            ];
        }
        $sender = trim((string) ($config['absender'] ?? ''));
        $sender = $sender !== '' ? $sender : $recipients[0];

        $mail = $this->newMail($sender, $subject, mailBodies($order, $fields, $shopMeta, $currency), $asHtml);
        foreach ($recipients as $address) {
            $mail->addAddress($address);
        }
        if ($customer !== '') {
            $mail->addReplyTo($customer);
        }
        foreach ($attachments as [$path, $name]) {
            $mail->addAttachment($path, $name);
        }
        $mail->send();

        if ($text('ReturnToSender') === '-1' && $customer !== '') {
            $copy = $this->newMail($sender, $subject, mailBodies($order, $fields, $meta, $currency), $asHtml);
            $copy->addAddress($customer);
            $copy->addReplyTo($recipients[0]);
            $copy->send();
        }

        if ($thanks === '') {
            $this->page(200, 'Vielen Dank', 'Ihre Bestellung wurde gesendet.');
            return;
        }
        $this->redirect($thanks);
    }

    /**
     * The recipients: for each of the three places the customer's choice in
     * the list of that name, else the page's fixed address; each must be a
     * configured one.
     */
    private function recipients(array $post, int $key): array
    {
        $crypted = ($post['settings_cryptmail'] ?? '') === '1';
        $recipients = [];
        foreach (['admin', 'admin1', 'admin2'] as $slot) {
            $chosen = isset($post[$slot]) && is_string($post[$slot]) ? $post[$slot] : '';
            $value = $chosen !== '' ? $chosen : (string) (is_string($post["settings_$slot"] ?? null) ? $post["settings_$slot"] : '');
            if ($value === '') {
                continue;
            }
            $address = $crypted ? unscramble($value, $key) : $value;
            if ($address === null) {
                throw new Refusal(400, 'Das Formular hat ungültige Werte gesendet.', "broken scrambled value $slot");
            }
            if (breaksHeader($address)) {
                throw new Refusal(400, 'Das Formular hat ungültige Werte gesendet.', "line break in recipient $slot");
            }
            if (!isAllowed($address, $this->config['empfaenger'] ?? []) || !PHPMailer::validateAddress(trim($address))) {
                throw new Refusal(403, 'Dieser Empfänger ist für das Formular nicht freigegeben.', "recipient $slot not allowed");
            }
            if (!isAllowed($address, $recipients)) {
                $recipients[] = trim($address);
            }
        }
        if (!$recipients) {
            throw new Refusal(400, 'Das Formular nennt keinen Empfänger.', 'no recipient');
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
        $posted = isset($post[$field]) && is_string($post[$field]) ? base64Text($post[$field]) : '';
        if ($posted === null || ($posted !== '' && breaksHeader($posted))) {
            logLine($this->logFile(), $this->ip, 400, "broken error page $field");
            return null;
        }
        if ($posted === '') {
            return null;
        }
        $configured = (string) ($this->config['fehlerseiten'][$kind] ?? '');
        if (!isAllowed($posted, [$configured])) {
            logLine($this->logFile(), $this->ip, 403, "error page $field not allowed");
            return null;
        }
        return $configured;
    }

    /**
     * The uploaded files as [temporary path, file name]: each checked for its
     * size and type and handed to the mail straight from PHP's upload folder,
     * never stored anywhere else.
     */
    private function uploads(array $post): array
    {
        $limits = $this->config['upload'] ?? [];
        $extensions = array_map('strtolower', $limits['endungen'] ?? []);
        $maxFile = (int) ($limits['max_datei'] ?? 0);
        $maxTotal = (int) ($limits['max_gesamt'] ?? 0);
        $encoding = is_string($post['settings_encoding'] ?? null) ? $post['settings_encoding'] : 'utf-8';
        $files = [];
        $total = 0;
        foreach ($_FILES as $upload) {
            if (!is_array($upload) || is_array($upload['error'] ?? null)) {
                throw $this->fileRefusal($post, 400, 'Die Datei konnte nicht angenommen werden.');
            }
            $error = (int) ($upload['error'] ?? UPLOAD_ERR_NO_FILE);
            if ($error === UPLOAD_ERR_NO_FILE) {
                continue;
            }
            if ($error === UPLOAD_ERR_INI_SIZE || $error === UPLOAD_ERR_FORM_SIZE) {
                throw $this->fileRefusal($post, 413, 'Die Datei ist zu groß.');
            }
            if ($error !== UPLOAD_ERR_OK || !is_uploaded_file((string) $upload['tmp_name'])) {
                throw $this->fileRefusal($post, 400, 'Die Datei konnte nicht angenommen werden.');
            }
            $name = headerSafe(basename(str_replace('\\', '/', toUtf8((string) $upload['name'], $encoding))));
            $extension = strtolower((string) pathinfo($name, PATHINFO_EXTENSION));
            if ($name === '' || !in_array($extension, $extensions, true)) {
                throw $this->fileRefusal($post, 415, 'Dateien dieser Art werden nicht angenommen.');
            }
            $size = (int) $upload['size'];
            $total += $size;
            if (($maxFile > 0 && $size > $maxFile) || ($maxTotal > 0 && $total > $maxTotal)) {
                throw $this->fileRefusal($post, 413, 'Die Datei ist zu groß.');
            }
            $files[] = [(string) $upload['tmp_name'], $name];
        }
        return $files;
    }

    private function fileRefusal(array $post, int $status, string $text): Refusal
    {
        return new Refusal($status, $text, null, $this->errorPage($post, 'settings_error_fileerror', 'datei'));
    }

    private function newMail(string $sender, string $subject, array $bodies, bool $asHtml): PHPMailer
    {
        $mail = new PHPMailer(true);
        $mail->CharSet = PHPMailer::CHARSET_UTF8;
        $smtp = $this->config['smtp'] ?? [];
        if (($this->config['versand'] ?? 'mail') === 'smtp') {
            $mail->isSMTP();
            $mail->Host = (string) ($smtp['host'] ?? '');
            $mail->Port = (int) ($smtp['port'] ?? 587);
            $encryption = (string) ($smtp['verschluesselung'] ?? '');
            $mail->SMTPSecure = $encryption === 'ssl' ? PHPMailer::ENCRYPTION_SMTPS
                : ($encryption === 'tls' ? PHPMailer::ENCRYPTION_STARTTLS : '');
            $mail->SMTPAutoTLS = $encryption !== '';
            $user = (string) ($smtp['benutzer'] ?? '');
            if ($user !== '') {
                $mail->SMTPAuth = true;
                $mail->Username = $user;
                $mail->Password = (string) ($smtp['passwort'] ?? '');
            }
        } else {
            $mail->isMail();
        }
        $mail->setFrom($sender);
        $mail->Subject = headerSafe($subject);
        if ($asHtml) {
            $mail->isHTML(true);
            $mail->Body = $bodies['html'];
            $mail->AltBody = $bodies['plain'];
        } else {
            $mail->Body = $bodies['plain'];
        }
        return $mail;
    }
}

/** The code drawn as a PNG: letters jittered over a noisy background. */
function captchaPng(string $code): string
{
    $width = 150;
    $height = 50;
    $image = imagecreatetruecolor($width, $height);
    imagefilledrectangle($image, 0, 0, $width, $height, imagecolorallocate($image, 244, 246, 250));
    for ($i = 0; $i < 8; $i++) {
        $color = imagecolorallocate($image, random_int(150, 210), random_int(150, 210), random_int(150, 210));
        imageline($image, random_int(0, $width), random_int(0, $height), random_int(0, $width), random_int(0, $height), $color);
    }
    // The built-in font is small: each letter is drawn on its own and enlarged.
    $glyph = imagecreatetruecolor(10, 16);
    for ($i = 0, $n = strlen($code); $i < $n; $i++) {
        imagefilledrectangle($glyph, 0, 0, 10, 16, imagecolorallocate($glyph, 244, 246, 250));
        imagechar($glyph, 5, 1, 0, $code[$i], imagecolorallocate($glyph, random_int(20, 90), random_int(20, 90), random_int(60, 140)));
        imagecopyresized($image, $glyph, 12 + $i * 26 + random_int(-3, 3), 4 + random_int(-3, 3), 0, 0, 20, 36, 10, 16);
    }
    imagedestroy($glyph);
    ob_start();
    imagepng($image);
    imagedestroy($image);
    return (string) ob_get_clean();
}
