<?php
// The order store on a MariaDB server that this test starts for itself.

use Ordivo\FormMailer\OrderStore;
use Ordivo\FormMailer\StoreFailure;

final class MariaDbOrderStoreTest extends OrderStoreCases
{
    /** @var MariaDbServer|null */
    private static $server;

    public static function setUpBeforeClass(): void
    {
        self::$server = new MariaDbServer();
    }

    public static function tearDownAfterClass(): void
    {
        if (self::$server !== null) {
            self::$server->stop();
            self::$server = null;
        }
    }

    protected function database(): array
    {
        return ['dsn' => self::$server->newDatabase(), 'benutzer' => 'ordivo', 'passwort' => 'geheim'];
    }

    public function testAServerThatRefusesTheLoginLeavesNoSecretInTheError(): void
    {
        $config = ['datenbank' => ['dsn' => self::$server->newDatabase(), 'benutzer' => 'ordivo', 'passwort' => 'falsch-4711']];
        try {
            OrderStore::open($config, $this->dir . '/daten');
            $this->fail('opened with a wrong password');
        } catch (StoreFailure $expected) {
            $this->assertStringNotContainsString('ordivo', $expected->getMessage());
            $this->assertStringNotContainsString('127.0.0.1', $expected->getMessage());
        }
    }
}
