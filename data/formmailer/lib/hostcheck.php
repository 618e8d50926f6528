<?php
// The link test: proves that this host can run the form-mailer safely. It
// writes and reads back the data folder and the log, fetches its own
// protected files over HTTP from the same server (none may answer 200),
// compares PHP's limits with what the page sends, and says in German what
// to fix. It shows nothing a stranger could use: no PHP version, no SMTP
// host, no paths outside the package.

namespace Ordivo\FormMailer;

final class HostCheck
{
    /** @var string */
    private $dir;
    /** @var array */
    private $settings;
    /** @var Store|null */
    private $store;
    /** @var Log */
    private $log;
    /** @var array */
    private $server;
    /** @var callable */
    private $httpGet;
    /** @var bool */
    private $ok = true;
    /** @var string[] */
    private $items = [];

    public function __construct(string $dir, array $settings, ?Store $store, Log $log, array $server, ?callable $httpGet)
    {
        $this->dir = $dir;
        $this->settings = $settings;
        $this->store = $store;
        $this->log = $log;
        $this->server = $server;
        $this->httpGet = $httpGet ?? [$this, 'fetchStatus'];
    }

    /** @return array [bool all fine, string[] the findings] */
    public function run(): array
    {
        $this->item(true, 'Einstellungen (formmail-config.php): gefunden');
        $this->item(!empty($this->settings['_daten']), !empty($this->settings['_daten'])
            ? 'Daten der Bestellseite (formmail-daten.php): gefunden'
            : 'Daten der Bestellseite (formmail-daten.php) fehlen: exportieren Sie das FormMailer-Paket mit Ordivo neu.');
        $this->checkStore();
        $this->checkExtensions();
        $this->checkLimits();
        $this->checkServed();
        return [$this->ok, $this->items];
    }

    private function item(bool $fine, string $text): void
    {
        $this->ok = $this->ok && $fine;
        $this->items[] = ($fine ? 'OK: ' : 'Fehler: ') . $text;
    }

    private function folderName(): string
    {
        $name = (string) ($this->settings['datenordner'] ?? '');
        return $name !== '' && $name[0] === '/' ? 'Datenordner (außerhalb des Webordners)' : basename($name);
    }

    private function checkStore(): void
    {
        $fix = 'Rechte 775 setzen (bei manchen Webhostern 777, wenn PHP unter einem anderen Benutzer läuft als Ihr FTP-Zugang)';
        $name = $this->folderName();
        if ($this->store === null) {
            $this->item(false, "Der Ordner „{$name}“ ist für PHP nicht beschreibbar oder fehlt: $fix, "
                . 'oder ihn in formmail-config.php (\'datenordner\') an einen beschreibbaren Ort legen. Ohne ihn nimmt der FormMailer keine Bestellung an.');
            return;
        }
        $probe = $this->store->dir() . '/probe.php';
        $value = bin2hex(random_bytes(8));
        try {
            $this->store->writeGuarded($probe, $value);
            $written = $this->store->readGuarded($probe) === $value;
        } catch (StoreFailure $failure) {
            $written = false;
        }
        @unlink($probe);
        $this->item($written, $written ? "Datenordner „{$name}“: beschreibbar"
            : "Der Ordner „{$name}“ ist für PHP nicht beschreibbar: $fix.");

        $logFile = (string) $this->log->file();
        clearstatcache();
        $before = (int) @filesize($logFile);
        $this->log->write('linktest', 200, 'link test');
        clearstatcache();
        $logged = $logFile !== '' && (int) @filesize($logFile) > $before;
        $this->item($logged, $logged ? 'Protokoll (' . LOG_FILE . '): beschreibbar'
            : 'Das Protokoll ' . LOG_FILE . " im Ordner „{$name}“ ist für PHP nicht beschreibbar: $fix.");
    }

    private function checkExtensions(): void
    {
        $font = is_file($this->dir . '/' . FONT_FILE);
        $gd = function_exists('imagettftext');
        $this->item($gd && $font, $gd && $font ? 'GD mit FreeType und Schrift für das Captcha-Bild: vorhanden'
            : ($gd ? 'Die Schrift ' . FONT_FILE . ' fehlt: laden Sie den ganzen Ordner fonts hoch.'
                : 'Die PHP-Erweiterung GD mit FreeType fehlt: ohne sie gibt es kein Captcha-Bild. Bitten Sie Ihren Webhoster, sie einzuschalten.'));
        $mb = function_exists('mb_convert_encoding');
        $this->item($mb, $mb ? 'mbstring für Umlaute: vorhanden'
            : 'Die PHP-Erweiterung mbstring fehlt: Bitten Sie Ihren Webhoster, sie einzuschalten.');
        $finfo = class_exists('finfo');
        $this->item($finfo, $finfo ? 'fileinfo für Datei-Uploads: vorhanden'
            : 'Die PHP-Erweiterung fileinfo fehlt: Datei-Uploads werden abgewiesen. Bitten Sie Ihren Webhoster, sie einzuschalten.');
        if (($this->settings['versand'] ?? 'mail') === 'smtp') {
            $host = trim((string) ($this->settings['smtp']['host'] ?? ''));
            $this->item($host !== '', $host !== '' ? 'Versand über SMTP: eingetragen'
                : 'Versand über SMTP gewählt, aber kein Server eingetragen: tragen Sie ihn in formmail-config.php (\'smtp\') ein.');
        } else {
            $mail = function_exists('mail');
            $this->item($mail, $mail ? 'Versand über mail(): vorhanden'
                : 'Die PHP-Funktion mail() fehlt: wählen Sie in formmail-config.php \'versand\' => \'smtp\'.');
        }
    }

    private function checkLimits(): void
    {
        $limit = (int) ini_get('max_input_vars');
        $limit = $limit > 0 ? $limit : 1000;
        $needed = (int) ($this->settings['eingaben'] ?? 0);
        if ($needed > 0) {
            $fits = $needed < $limit;
            $this->item($fits, $fits ? "max_input_vars: $limit, die Seite sendet höchstens $needed Eingaben"
                : "max_input_vars ist $limit, die Seite sendet bis zu $needed Eingaben: Bestellungen mit allen Artikeln werden abgewiesen. "
                    . 'Erhöhen Sie den Wert (Zeile „php_value max_input_vars 10000“ in .htaccess bei mod_php, '
                    . '„max_input_vars = 10000“ in .user.ini bei FPM/CGI, sonst im Menü Ihres Webhosters).');
        } else {
            $this->items[] = "max_input_vars: $limit";
        }
        $uploads = is_array($this->settings['upload_felder'] ?? null) ? count($this->settings['upload_felder']) : 0;
        $maxUploads = (int) ini_get('max_file_uploads');
        if ($uploads > 0 && $maxUploads > 0) {
            $fits = $uploads < $maxUploads;
            $this->item($fits, $fits ? "max_file_uploads: $maxUploads, die Seite hat $uploads Upload-Felder"
                : "max_file_uploads ist $maxUploads, die Seite hat $uploads Upload-Felder: erhöhen Sie den Wert beim Webhoster.");
        }
    }

    /**
     * Fetches the data folder, the log and config backups from this very
     * server. A data folder outside the web root needs no fetch.
     */
    private function checkServed(): void
    {
        $base = $this->baseUrl();
        if ($base === null) {
            $this->item(false, 'Der Schutz der Dateien ließ sich nicht prüfen: die Adresse des Skripts ist unbekannt.');
            return;
        }
        $probes = [];
        $folder = (string) ($this->settings['datenordner'] ?? '');
        if ($folder !== '' && $folder[0] !== '/') {
            $name = basename($folder);
            $probes["den Datenordner „{$name}“"] = $base . rawurlencode($name) . '/';
            $probes['das Protokoll'] = $base . rawurlencode($name) . '/' . LOG_FILE;
            $probes['die Bestelldatenbank'] = $base . rawurlencode($name) . '/bestellungen.sqlite';
        }
        // Files as editors and FTP programs leave them, under names the
        // .htaccess denies; made for the test, removed after.
        $made = [];
        foreach (['formmail-config.php~', 'formmail-config.php.bak', 'LIESMICH.txt.orig', 'formmail.php.swp'] as $name) {
            $path = $this->dir . '/' . $name;
            if (!file_exists($path) && @file_put_contents($path, "probe\n") !== false) {
                $made[] = $path;
            }
            if (file_exists($path)) {
                $probes["die Sicherungskopie $name"] = $base . rawurlencode($name);
            }
        }
        foreach (glob($this->dir . '/formmail-{config,daten}*', GLOB_BRACE) ?: [] as $path) {
            $name = basename($path);
            if (!in_array($name, [CONFIG_FILE, DATA_FILE], true) && !in_array($path, $made, true)) {
                $probes["die Datei $name"] = $base . rawurlencode($name);
            }
        }
        try {
            foreach ($probes as $what => $url) {
                $status = ($this->httpGet)($url);
                if ($status === 0) {
                    $this->item(false, "Ob der Server $what ausliefert, ließ sich nicht prüfen (keine Antwort).");
                } elseif ($status >= 200 && $status < 300) {
                    $this->item(false, "Der Server liefert $what aus (Status $status): der Webserver beachtet die .htaccess nicht. "
                        . 'Legen Sie den Datenordner außerhalb des Webordners (formmail-config.php, \'datenordner\'), '
                        . 'löschen Sie Sicherungskopien der Einstellungen vom Server oder bitten Sie Ihren Webhoster um „AllowOverride FileInfo“.');
                } else {
                    $this->item(true, "Geschützt: $what (Status $status)");
                }
            }
        } finally {
            foreach ($made as $path) {
                @unlink($path);
            }
        }
    }

    /** The address of the script's folder on this server, with a trailing slash. */
    private function baseUrl(): ?string
    {
        $script = (string) ($this->server['SCRIPT_NAME'] ?? '');
        if ($script === '') {
            return null;
        }
        $folder = rtrim(str_replace('\\', '/', dirname($script)), '/') . '/';
        return implode('/', array_map('rawurlencode', explode('/', $folder)));
    }

    /**
     * Fetches a path from the server that runs this script, by its own
     * address, never a host the request names; the status, 0 when none came.
     */
    private function fetchStatus(string $path): int
    {
        $address = (string) ($this->server['SERVER_ADDR'] ?? '');
        // PHP's own web server names only its listening address, which is loopback.
        $name = (string) ($this->server['SERVER_NAME'] ?? '');
        if ($address === '' && in_array($name, ['127.0.0.1', '::1'], true)) {
            $address = $name;
        }
        $port = (int) ($this->server['SERVER_PORT'] ?? 0);
        if ($address === '' || $port <= 0 || !ini_get('allow_url_fopen')) {
            return 0;
        }
        $https = !empty($this->server['HTTPS']) && $this->server['HTTPS'] !== 'off';
        $host = strpos($address, ':') !== false ? "[$address]" : $address;
        $context = stream_context_create([
            'http' => ['method' => 'GET', 'timeout' => 3, 'ignore_errors' => true, 'follow_location' => 0,
                'header' => 'Host: ' . headerSafe((string) ($this->server['HTTP_HOST'] ?? $address)) . "\r\n"],
            'ssl' => ['verify_peer' => false, 'verify_peer_name' => false],
        ]);
        $stream = @fopen(($https ? 'https' : 'http') . "://$host:$port$path", 'r', false, $context);
        if ($stream === false) {
            return 0;
        }
        $meta = stream_get_meta_data($stream);
        fclose($stream);
        foreach ($meta['wrapper_data'] ?? [] as $line) {
            if (preg_match('~^HTTP/\S+\s+(\d{3})~', (string) $line, $m)) {
                return (int) $m[1];
            }
        }
        return 0;
    }
}
