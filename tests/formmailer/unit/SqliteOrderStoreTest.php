<?php
// The order store on its default database: an SQLite file in the data folder.

use Ordivo\FormMailer\OrderStore;
use Ordivo\FormMailer\StoreFailure;

final class SqliteOrderStoreTest extends OrderStoreCases
{
    protected function database(): array
    {
        return ['dsn' => '', 'benutzer' => '', 'passwort' => ''];
    }

    public function testTheFileLivesInTheDataFolderInWalMode(): void
    {
        $store = $this->open();
        $this->assertFileExists($this->dir . '/daten/bestellungen.sqlite');
        $this->assertSame('wal', $store->pdo()->query('PRAGMA journal_mode')->fetchColumn());
        $this->assertGreaterThan(0, (int) $store->pdo()->query('PRAGMA busy_timeout')->fetchColumn());
    }

    public function testAStoreThatCannotBeOpenedSaysSo(): void
    {
        file_put_contents($this->dir . '/daten', 'a file where the folder belongs');
        $this->expectException(StoreFailure::class);
        OrderStore::open($this->config(), $this->dir . '/daten');
    }
}
