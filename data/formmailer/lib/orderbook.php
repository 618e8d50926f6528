<?php
// The owner's order book: login, the list of orders, an order's detail with
// its files, marking done, sending again, deleting, and the CSV export.
// Plain server-rendered pages that work without JavaScript. The request
// comes in as arrays and the answer goes out as a BookResponse, so every rule
// is tested without a web server.

namespace Ordivo\FormMailer;

const SESSION_IDLE = 30 * 60;
const LOGIN_ATTEMPTS = 5;
const LOGIN_PAUSE = 15 * 60;
const ORDERS_PER_PAGE = 50;

final class BookResponse
{
    /** @var int */
    public $status = 200;
    /** @var array<string, string> */
    public $headers = ['Content-Type' => 'text/html; charset=utf-8'];
    /** @var string */
    public $body = '';
    /** @var string|null a file to send after the headers instead of the body */
    public $file;

    public static function html(int $status, string $body): self
    {
        $response = new self();
        $response->status = $status;
        $response->body = $body;
        return $response;
    }

    public static function redirect(string $location): self
    {
        $response = new self();
        $response->status = 303;
        $response->headers['Location'] = $location;
        return $response;
    }
}

class OrderBook
{
    /** @var array */
    private $config;
    /** @var OrderStore */
    private $store;
    /** @var callable */
    private $send;
    /** @var callable */
    private $log;
    /** @var callable */
    private $newSessionId;

    /**
     * $send: sends one outbox message or throws; $log(status, reason);
     * $newSessionId: gives the session a new id (at login).
     */
    public function __construct(array $config, OrderStore $store, callable $send, callable $log, callable $newSessionId)
    {
        $this->config = $config;
        $this->store = $store;
        $this->send = $send;
        $this->log = $log;
        $this->newSessionId = $newSessionId;
    }

    public function handle(string $method, array $get, array $post, array &$session, string $ip, int $now): BookResponse
    {
        $hash = (string) ($this->config['passwort_hash'] ?? '');
        if ($hash === '') {
            return BookResponse::html(403, bookPage('Bestellbuch gesperrt', '<p>Das Bestellbuch ist gesperrt, weil noch kein '
                . 'Passwort vergeben ist.</p><p>Exportieren Sie das FormMailer-Paket in Ordivo erneut und vergeben Sie '
                . 'dabei ein Passwort, oder tragen Sie in formmail-config.php bei <code>\'passwort_hash\'</code> den '
                . 'Wert ein, den PHPs <code>password_hash()</code> für Ihr Passwort liefert.</p>'));
        }
        if (!isset($session['csrf'])) {
            $session['csrf'] = bin2hex(random_bytes(16));
        }
        $loggedIn = !empty($session['angemeldet']) && $now - (int) ($session['zuletzt'] ?? 0) <= SESSION_IDLE;
        if (!$loggedIn && !empty($session['angemeldet'])) {
            unset($session['angemeldet']);
            $session['csrf'] = bin2hex(random_bytes(16));
        }
        $action = is_string($post['aktion'] ?? null) ? $post['aktion'] : '';
        if ($method === 'POST' && !hash_equals($session['csrf'], is_string($post['csrf'] ?? null) ? $post['csrf'] : '')) {
            ($this->log)(403, 'order book: change without a valid form token');
            return BookResponse::html(403, bookPage('Nicht ausgeführt', '<p>Das Formular ist abgelaufen oder kam nicht von '
                . 'dieser Seite. Bitte laden Sie die Seite neu.</p><p><a href="bestellungen.php">Zum Bestellbuch</a></p>'));
        }
        if (!$loggedIn) {
            if ($method === 'POST' && $action === 'anmelden') {
                return $this->login($post, $session, $ip, $hash, $now);
            }
            return BookResponse::html($method === 'POST' ? 403 : 200, $this->loginPage($session['csrf'], ''));
        }
        $session['zuletzt'] = $now;

        if ($method === 'POST') {
            return $this->change($action, $post, $session, $now);
        }
        if (isset($get['datei'])) {
            return $this->download((int) $get['datei'], (int) ($get['id'] ?? 0));
        }
        if (isset($get['csv'])) {
            return $this->csv(self::text($get, 'suche'), self::text($get, 'status'), $now);
        }
        if (isset($get['id'])) {
            $order = $this->store->order((int) $get['id']);
            if ($order === null) {
                return BookResponse::html(404, bookPage('Nicht gefunden', '<p>Diese Bestellung gibt es nicht (mehr).</p>'
                    . '<p><a href="bestellungen.php">Zur Liste</a></p>'));
            }
            if (isset($get['loeschen'])) {
                return BookResponse::html(200, $this->confirmDelete($order, $session['csrf']));
            }
            return BookResponse::html(200, $this->detail($order, $session['csrf'], self::text($get, 'meldung')));
        }
        return BookResponse::html(200, $this->listPage($get, $session['csrf']));
    }

    private static function text(array $values, string $name): string
    {
        return is_string($values[$name] ?? null) ? $values[$name] : '';
    }

    private function ipKey(string $ip): string
    {
        return hash_hmac('sha256', $ip, (string) ($this->config['ip_secret'] ?? ''));
    }

    private function login(array $post, array &$session, string $ip, string $hash, int $now): BookResponse
    {
        $key = $this->ipKey($ip);
        if ($this->store->loginFailures($key, $now - LOGIN_PAUSE) >= LOGIN_ATTEMPTS) {
            ($this->log)(429, 'order book: login refused, too many failed logins');
            return BookResponse::html(429, $this->loginPage($session['csrf'], 'Zu viele falsche Anmeldungen. Bitte warten Sie '
                . '15 Minuten, bevor Sie es erneut versuchen.'));
        }
        if (!password_verify(self::text($post, 'passwort'), $hash)) {
            $this->store->addLoginFailure($key, $now);
            $failures = $this->store->loginFailures($key, $now - LOGIN_PAUSE);
            ($this->log)(403, 'order book: wrong password' . ($failures >= LOGIN_ATTEMPTS ? ', logins paused' : ''));
            return BookResponse::html(403, $this->loginPage($session['csrf'], 'Das Passwort ist falsch.'));
        }
        $this->store->clearLoginFailures($key);
        ($this->newSessionId)();
        $session['angemeldet'] = true;
        $session['zuletzt'] = $now;
        $session['csrf'] = bin2hex(random_bytes(16));
        return BookResponse::redirect('bestellungen.php');
    }

    private function change(string $action, array $post, array &$session, int $now): BookResponse
    {
        if ($action === 'abmelden') {
            $session = [];
            return BookResponse::redirect('bestellungen.php');
        }
        $id = (int) ($post['id'] ?? 0);
        if ($this->store->order($id) === null) {
            return BookResponse::html(404, bookPage('Nicht gefunden', '<p>Diese Bestellung gibt es nicht (mehr).</p>'));
        }
        switch ($action) {
            case 'erledigt':
            case 'neu':
                $this->store->setStatus($id, $action);
                return BookResponse::redirect("bestellungen.php?id=$id");
            case 'senden':
                $this->store->requeue($id, $now);
                $result = $this->store->processOutbox($this->send, $now, 10, 20.0, $id, function (string $reason): void {
                    ($this->log)(502, $reason);
                });
                return BookResponse::redirect("bestellungen.php?id=$id&meldung=" . ($result['failed'] ? 'fehler' : 'gesendet'));
            case 'loeschen':
                $this->store->deleteOrder($id);
                return BookResponse::redirect('bestellungen.php');
        }
        return BookResponse::html(400, bookPage('Nicht ausgeführt', '<p>Diese Aktion kennt das Bestellbuch nicht.</p>'));
    }

    private function loginPage(string $csrf, string $message): string
    {
        return bookPage('Bestellbuch – Anmeldung', ($message === '' ? '' : '<p class="meldung" role="alert">' . html($message) . '</p>')
            . '<form method="post" action="bestellungen.php">' . csrfField($csrf)
            . '<input type="hidden" name="aktion" value="anmelden">'
            . '<p><label for="passwort">Passwort</label><br><input type="password" id="passwort" name="passwort" '
            . 'autocomplete="current-password" required autofocus></p>'
            . '<p><button type="submit">Anmelden</button></p></form>');
    }

    private function listPage(array $get, string $csrf): string
    {
        $search = self::text($get, 'suche');
        $status = self::text($get, 'status');
        $pageNo = max(1, (int) ($get['seite'] ?? 1));
        $result = $this->store->listOrders($search, $status, ORDERS_PER_PAGE, ($pageNo - 1) * ORDERS_PER_PAGE);
        $options = '';
        foreach (['' => 'alle', 'neu' => 'neu', 'erledigt' => 'erledigt', 'wartet' => 'Mail wartet', 'fehler' => 'Mail fehlgeschlagen'] as $value => $label) {
            $options .= '<option value="' . html($value) . '"' . ($value === $status ? ' selected' : '') . '>' . html($label) . '</option>';
        }
        $body = '<form method="get" action="bestellungen.php" class="filter">'
            . '<label for="suche">Suche</label> <input type="search" id="suche" name="suche" value="' . html($search) . '"> '
            . '<label for="status">Status</label> <select id="status" name="status">' . $options . '</select> '
            . '<button type="submit">Anzeigen</button></form>';
        $query = http_build_query(array_filter(['suche' => $search, 'status' => $status], 'strlen'));
        $body .= '<p><a href="bestellungen.php?csv=1' . ($query === '' ? '' : '&amp;' . html($query)) . '">Als CSV herunterladen</a></p>';
        if (!$result['rows']) {
            $body .= '<p>Keine Bestellungen.</p>';
        } else {
            $body .= '<table><thead><tr><th>Nummer</th><th>Datum</th><th>Name</th><th>E-Mail</th>'
                . '<th class="zahl">Summe</th><th>Status</th></tr></thead><tbody>';
            foreach ($result['rows'] as $row) {
                $body .= '<tr><td><a href="bestellungen.php?id=' . (int) $row['id'] . '">' . html((string) $row['number']) . '</a></td>'
                    . '<td>' . html(date('d.m.Y H:i', (int) $row['created_at'])) . '</td><td>' . html((string) $row['name'])
                    . '</td><td>' . html((string) $row['email']) . '</td><td class="zahl">' . html(money((float) $row['total']))
                    . '</td><td>' . html(statusLabel((string) $row['status'], $row['mail_state'])) . '</td></tr>';
            }
            $body .= '</tbody></table>';
        }
        $pages = max(1, (int) ceil($result['total'] / ORDERS_PER_PAGE));
        if ($pages > 1) {
            $link = function (int $n) use ($search, $status): string {
                return 'bestellungen.php?' . html(http_build_query(array_filter(['suche' => $search, 'status' => $status], 'strlen') + ['seite' => $n]));
            };
            $body .= '<p class="seiten">Seite ' . $pageNo . ' von ' . $pages
                . ($pageNo > 1 ? ' <a href="' . $link($pageNo - 1) . '">zurück</a>' : '')
                . ($pageNo < $pages ? ' <a href="' . $link($pageNo + 1) . '">weiter</a>' : '') . '</p>';
        }
        return bookPage('Bestellbuch', $body . logoutForm($csrf), $result['total'] . ' Bestellungen');
    }

    private function detail(array $order, string $csrf, string $message): string
    {
        $data = $order['data'];
        $id = (int) $order['id'];
        $currency = (string) ($data['waehrung'] ?? ($this->config['waehrung'] ?? ''));
        $c = $currency === '' ? '' : ' ' . $currency;
        $notes = ['gesendet' => 'Die Mail wurde erneut gesendet.', 'fehler' => 'Die Mail konnte nicht gesendet werden; sie bleibt in der Warteschlange.'];
        $body = isset($notes[$message]) ? '<p class="meldung" role="status">' . html($notes[$message]) . '</p>' : '';
        $mailState = null;
        foreach ($order['mails'] as $mail) {
            if ($mail['state'] === MAIL_FAILED || ($mail['state'] === MAIL_WAITING && $mailState === null)) {
                $mailState = $mail['state'] === MAIL_FAILED ? 1 : 2;
            }
        }
        $body .= '<dl><dt>Datum</dt><dd>' . html(date('d.m.Y H:i:s', (int) $order['created_at'])) . '</dd>'
            . '<dt>Status</dt><dd>' . html(statusLabel((string) $order['status'], $mailState)) . '</dd></dl>';

        $body .= '<h2>Artikel</h2><table><thead><tr><th class="zahl">Menge</th><th>Art.-Nr.</th><th>Artikel</th>'
            . '<th class="zahl">Einzelpreis</th><th class="zahl">Summe</th></tr></thead><tbody>';
        foreach ($data['lines'] ?? [] as $line) {
            $options = optionsText($line['optionen'] ?? []);
            $body .= '<tr><td class="zahl">' . (int) ($line['menge'] ?? 0) . '</td><td>' . html((string) ($line['nummer'] ?? ''))
                . '</td><td>' . html((string) ($line['name'] ?? '')) . ($options === '' ? '' : '<br><small>' . html($options) . '</small>')
                . '</td><td class="zahl">' . html(money((float) ($line['preis'] ?? 0)) . $c) . '</td><td class="zahl">'
                . html(lineAmount($line) . $c) . '</td></tr>';
        }
        $body .= '</tbody></table><dl><dt>Gesamtsumme</dt><dd>' . html(orderAmount($data, 'total') . $c) . '</dd>';
        if ((float) ($data['vat'] ?? 0) != 0.0) {
            $body .= '<dt>' . (($data['gross'] ?? true) ? 'darin enthaltene MwSt.' : 'zuzüglich MwSt.') . '</dt><dd>'
                . html(orderAmount($data, 'vat') . $c) . '</dd>';
        }
        $body .= '</dl>';
        foreach ($data['hinweise'] ?? [] as $note) {
            $body .= '<p><strong>Hinweis:</strong> ' . html((string) $note) . '</p>';
        }
        $body .= '<h2>Angaben des Kunden</h2><table><tbody>';
        foreach ($data['fields'] ?? [] as $name => $value) {
            $body .= '<tr><th>' . html((string) $name) . '</th><td>' . nl2br(html((string) $value), false) . '</td></tr>';
        }
        $body .= '</tbody></table>';
        if (($data['mailtext'] ?? '') !== '') {
            $body .= '<h2>Mailtext</h2><p>' . nl2br(html((string) $data['mailtext']), false) . '</p>';
        }
        if (!empty($data['absender'])) {
            $body .= '<h2>Absender</h2><dl>';
            foreach ($data['absender'] as $label => $value) {
                $body .= '<dt>' . html((string) $label) . '</dt><dd>' . html((string) $value) . '</dd>';
            }
            $body .= '</dl>';
        }
        if ($order['files']) {
            $body .= '<h2>Dateien</h2><ul>';
            foreach ($order['files'] as $file) {
                $body .= '<li><a href="bestellungen.php?id=' . $id . '&amp;datei=' . (int) $file['id'] . '">'
                    . html((string) $file['name']) . '</a> (' . html(number_format((int) $file['size'] / 1024, 1, ',', '.')) . ' KB)</li>';
            }
            $body .= '</ul>';
        }
        $body .= '<h2>Mails</h2><ul>';
        $kinds = ['shop' => 'Bestellung an den Shop', 'kopie' => 'Kopie an den Kunden'];
        $states = [MAIL_SENT => 'gesendet', MAIL_WAITING => 'wartet', MAIL_FAILED => 'fehlgeschlagen'];
        foreach ($order['mails'] as $mail) {
            $body .= '<li>' . html($kinds[$mail['kind']] ?? (string) $mail['kind']) . ': ' . html($states[$mail['state']] ?? (string) $mail['state'])
                . ($mail['last_error'] ? ' (' . html((string) $mail['last_error']) . ')' : '') . '</li>';
        }
        $body .= '</ul><div class="aktionen">';
        $next = $order['status'] === STATUS_DONE ? ['neu', 'Als neu markieren'] : ['erledigt', 'Als erledigt markieren'];
        foreach ([$next, ['senden', 'Mail erneut senden']] as [$action, $label]) {
            $body .= actionForm($csrf, $id, $action, $label);
        }
        $body .= '<p><a href="bestellungen.php?id=' . $id . '&amp;loeschen=1">Bestellung löschen …</a></p></div>'
            . '<p><a href="bestellungen.php">Zur Liste</a></p>';
        return bookPage('Bestellung ' . $order['number'], $body . logoutForm($csrf));
    }

    private function confirmDelete(array $order, string $csrf): string
    {
        return bookPage('Bestellung ' . $order['number'] . ' löschen?', '<p>Die Bestellung und ihre Dateien werden endgültig '
            . 'gelöscht.</p>' . actionForm($csrf, (int) $order['id'], 'loeschen', 'Endgültig löschen')
            . '<p><a href="bestellungen.php?id=' . (int) $order['id'] . '">Abbrechen</a></p>');
    }

    private function download(int $fileId, int $orderId): BookResponse
    {
        $order = $this->store->order($orderId);
        foreach ($order['files'] ?? [] as $file) {
            if ((int) $file['id'] !== $fileId) {
                continue;
            }
            $path = $this->store->filePath((string) $file['stored']);
            if ($path === null || !is_file($path)) {
                break;
            }
            $response = new BookResponse();
            // Always a download: a customer's file is never shown in the owner's session.
            $response->headers = [
                'Content-Type' => 'application/octet-stream',
                'Content-Disposition' => contentDisposition((string) $file['name']),
                'X-Content-Type-Options' => 'nosniff',
                'Content-Security-Policy' => "default-src 'none'; sandbox",
                'Content-Length' => (string) filesize($path),
            ];
            $response->file = $path;
            return $response;
        }
        return BookResponse::html(404, bookPage('Nicht gefunden', '<p>Diese Datei gibt es nicht (mehr).</p>'));
    }

    private function csv(string $search, string $status, int $now): BookResponse
    {
        $response = new BookResponse();
        $response->headers = [
            'Content-Type' => 'text/csv; charset=utf-8',
            'Content-Disposition' => contentDisposition('bestellungen-' . date('Y-m-d', $now) . '.csv'),
            'X-Content-Type-Options' => 'nosniff',
        ];
        $response->body = ordersCsv($this->store->exportRows($search, $status));
        return $response;
    }
}

/**
 * The orders as CSV for a spreadsheet: UTF-8 with BOM, ";" between values,
 * decimal comma, one row per order line with the order's columns repeated.
 */
function ordersCsv(array $rows): string
{
    $out = fopen('php://temp', 'w+');
    fwrite($out, "\xEF\xBB\xBF");
    $head = ['Bestellnummer', 'Datum', 'Name', 'E-Mail', 'Status', 'Bestellsumme', 'Art.-Nr.', 'Artikel', 'Optionen',
        'Menge', 'Einzelpreis', 'MwSt.-Satz', 'Summe'];
    fputcsv($out, $head, ';', '"', '');
    foreach ($rows as $row) {
        $hasLine = $row['quantity'] !== null;
        fputcsv($out, [
            csvText((string) $row['number']),
            date('d.m.Y H:i', (int) $row['created_at']),
            csvText((string) $row['name']),
            csvText((string) $row['email']),
            csvText((string) $row['status']),
            decimalComma((float) $row['total']),
            $hasLine ? csvText((string) $row['article_number']) : '',
            $hasLine ? csvText((string) $row['article']) : '',
            $hasLine ? csvText((string) $row['options']) : '',
            $hasLine ? (string) (int) $row['quantity'] : '',
            $hasLine ? decimalComma((float) $row['price']) : '',
            $hasLine ? decimalComma((float) $row['vat_rate']) : '',
            $hasLine ? decimalComma((float) $row['line_total']) : '',
        ], ';', '"', '');
    }
    rewind($out);
    $csv = (string) stream_get_contents($out);
    fclose($out);
    return $csv;
}

/** A text a spreadsheet would take for a formula gets a leading apostrophe. */
function csvText(string $value): string
{
    return $value !== '' && strpbrk($value[0], "=+-@\t\r") !== false ? "'" . $value : $value;
}

function decimalComma(float $value): string
{
    return money($value);
}

function statusLabel(string $status, $mailState): string
{
    if ((int) $mailState === 1) {
        return 'Mail fehlgeschlagen';
    }
    if ((int) $mailState === 2) {
        return 'Mail wartet';
    }
    return $status === STATUS_DONE ? 'erledigt' : 'neu';
}

function contentDisposition(string $name): string
{
    $plain = preg_replace('/[^A-Za-z0-9._-]/', '_', $name);
    return 'attachment; filename="' . $plain . '"; filename*=UTF-8\'\'' . rawurlencode($name);
}

function csrfField(string $csrf): string
{
    return '<input type="hidden" name="csrf" value="' . html($csrf) . '">';
}

function actionForm(string $csrf, int $id, string $action, string $label): string
{
    return '<form method="post" action="bestellungen.php">' . csrfField($csrf)
        . '<input type="hidden" name="id" value="' . $id . '"><input type="hidden" name="aktion" value="' . html($action) . '">'
        . '<button type="submit">' . html($label) . '</button></form>';
}

function logoutForm(string $csrf): string
{
    return '<form method="post" action="bestellungen.php" class="abmelden">' . csrfField($csrf)
        . '<input type="hidden" name="aktion" value="abmelden"><button type="submit">Abmelden</button></form>';
}

function bookPage(string $title, string $body, string $subtitle = ''): string
{
    return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
        . '<meta name="viewport" content="width=device-width, initial-scale=1"><meta name="robots" content="noindex">'
        . '<title>' . html($title) . '</title><style>'
        . 'body{font-family:sans-serif;margin:1em;max-width:60em}table{border-collapse:collapse;width:100%}'
        . 'th,td{border-bottom:1px solid #ccc;padding:.3em;text-align:left;vertical-align:top}.zahl{text-align:right}'
        . 'form{display:inline-block;margin:.2em .5em .2em 0}.filter{display:block}.meldung{background:#ffd;padding:.5em}'
        . 'dt{font-weight:bold}@media(max-width:40em){td,th{display:block;border:0}tr{display:block;border-bottom:1px solid #ccc}}'
        . "</style></head>\n<body>\n<h1>" . html($title) . '</h1>' . ($subtitle === '' ? '' : '<p>' . html($subtitle) . '</p>')
        . "\n" . $body . "\n</body></html>\n";
}
