<?php
// The link test: what it finds on a host, told in German with the fix, and
// nothing for a stranger (no PHP version, no SMTP host).

use PHPUnit\Framework\TestCase;

final class HostCheckTest extends TestCase
{
    /** @var Shop|null */
    private $shop;

    protected function tearDown(): void
    {
        $this->shop->remove();
    }

    private const SERVER = ['SCRIPT_NAME' => '/laden/formmail.php'];

    /** Runs the link test with a web server that answers each path with the status the table gives. */
    private function check(array $statuses, array $config = [], array $data = []): array
    {
        $this->shop = new Shop($config, $data);
        $fetched = [];
        $response = $this->shop->get(['action' => 'checkurl'], self::SERVER, function (string $path) use ($statuses, &$fetched): int {
            $fetched[] = $path;
            foreach ($statuses as $pattern => $status) {
                if (preg_match($pattern, $path)) {
                    return $status;
                }
            }
            return 404;
        });
        $this->assertSame(200, $response->status);
        return [html_entity_decode($response->body, ENT_QUOTES | ENT_HTML5, 'UTF-8'), $fetched];
    }

    public function testASafeHostPassesAndShowsNoSecrets(): void
    {
        [$body, $fetched] = $this->check([], ['versand' => 'smtp', 'smtp' => ['host' => 'mail.geheim.example']]);
        $this->assertStringContainsString('Der FormMailer ist erreichbar und eingerichtet.', $body);
        $this->assertStringNotContainsString('Fehler:', $body);
        $this->assertStringNotContainsString(PHP_VERSION, $body);
        $this->assertStringNotContainsString('mail.geheim.example', $body);
        $this->assertContains('/laden/daten-test/', $fetched);
        $this->assertContains('/laden/daten-test/formmail-log.php', $fetched);
        $this->assertContains('/laden/formmail-config.php~', $fetched);
        // The backups made for the test are gone again.
        $this->assertSame([], glob($this->shop->dir . '/*{~,.bak,.orig,.swp}', GLOB_BRACE));
    }

    public static function unsafeHosts(): array
    {
        return [
            'the data folder is listed' => [['~/daten-test/$~' => 200], 'Der Server liefert den Datenordner „daten-test“ aus (Status 200)'],
            'a config backup is served' => [['~formmail-config\.php\.bak$~' => 200], 'Der Server liefert die Sicherungskopie formmail-config.php.bak aus'],
            'the server does not answer' => [['~~' => 0], 'ließ sich nicht prüfen'],
        ];
    }

    /** @dataProvider unsafeHosts */
    public function testAnUnsafeHostIsNamedWithTheFix(array $statuses, string $finding): void
    {
        [$body] = $this->check($statuses);
        $this->assertStringContainsString('nicht sicher oder nicht vollständig eingerichtet', $body);
        $this->assertStringContainsString($finding, $body);
    }

    public function testAFolderPhpCannotWriteIsNamedWithTheFix(): void
    {
        $this->shop = new Shop();
        touch($this->shop->dir . '/daten-test');
        $body = html_entity_decode($this->shop->get(['action' => 'checkurl'], self::SERVER, fn () => 404)->body, ENT_QUOTES | ENT_HTML5, 'UTF-8');
        $this->assertStringContainsString('Fehler: Der Ordner „daten-test“ ist für PHP nicht beschreibbar oder fehlt: Rechte 775 setzen', $body);
    }

    public function testTheLimitIsComparedWithWhatThePageSends(): void
    {
        $limit = (int) ini_get('max_input_vars');
        [$body] = $this->check([], [], ['eingaben' => $limit + 1]);
        $this->assertStringContainsString("Fehler: max_input_vars ist $limit, die Seite sendet bis zu " . ($limit + 1) . ' Eingaben', $body);
        $this->assertStringContainsString('php_value max_input_vars', $body);
    }
}
