<?php
// The page's data that ordivo-export writes is PHP that returns the
// project's values exactly, whatever quotes, backslashes or closing tags they hold.

use PHPUnit\Framework\TestCase;

final class ConfigTest extends TestCase
{
    private static $dir;
    private static $config;

    // Project values that would end a PHP string or the PHP code.
    private const DANKE = "https://www.example.com/danke.php?a='1'&b=\\'";
    private const ARTICLE = "Tee 'Assam' \\ ?> <?php echo 'x'; // \\\\";
    private const OPTION_ENTRY = "Gold \\' */ ?>";

    public static function setUpBeforeClass(): void
    {
        $export = getenv('ORDIVO_EXPORT');
        if (!$export) {
            self::fail('ORDIVO_EXPORT is not set; run the form-mailer tests through CTest');
        }
        self::$dir = sys_get_temp_dir() . '/ordivo-config-' . bin2hex(random_bytes(6));
        mkdir(self::$dir . '/xdg/Ordivo', 0700, true);
        file_put_contents(self::$dir . '/xdg/Ordivo/formmailer.ini', "[FormMailer]\nScrambleKey=0x21\n");
        $xml = function (string $text): string {
            return htmlspecialchars($text, ENT_XML1 | ENT_NOQUOTES, 'UTF-8');
        };
        $project = file_get_contents(__DIR__ . '/../../fixtures/browser/shop.ovx');
        $project = strtr($project, [
            '<edtDanke>https://www.example.com/danke.html</edtDanke>' => '<edtDanke>' . $xml(self::DANKE) . '</edtDanke>',
            '<name>Darjeeling</name>' => '<name>' . $xml(self::ARTICLE) . '</name>',
            '<element><name>Gold</name>' => '<element><name>' . $xml(self::OPTION_ENTRY) . '</name>',
            '<edtEMail2>chefin@example.com</edtEMail2>' => "<edtEMail2>o'hara@example.com</edtEMail2>",
        ]);
        file_put_contents(self::$dir . '/projekt.ovx', $project);
        $command = sprintf('XDG_CONFIG_HOME=%s %s --formmailer %s %s 2>&1', escapeshellarg(self::$dir . '/xdg'),
            escapeshellarg($export), escapeshellarg(self::$dir . '/paket'), escapeshellarg(self::$dir . '/projekt.ovx'));
        exec($command, $output, $status);
        if ($status !== 0) {
            self::fail('ordivo-export failed: ' . implode("\n", $output));
        }
        foreach (['formmail-config.php', 'formmail-daten.php'] as $name) {
            exec('php -l ' . escapeshellarg(self::$dir . '/paket/' . $name) . ' 2>&1', $lint, $lintStatus);
            if ($lintStatus !== 0) {
                self::fail(implode("\n", $lint));
            }
        }
        if (!defined('ORDIVO_FORMMAILER')) {
            define('ORDIVO_FORMMAILER', true);
        }
        self::$config = include self::$dir . '/paket/formmail-daten.php';
    }

    public static function tearDownAfterClass(): void
    {
        exec('rm -rf ' . escapeshellarg(self::$dir));
    }

    public function testValuesComeBackExactly(): void
    {
        $config = self::$config;
        $this->assertSame(0x21, $config['schluessel']);
        $this->assertSame([self::DANKE], $config['danke_seiten']);
        $this->assertSame(self::ARTICLE, $config['artikel'][0]['name']);
        $this->assertSame(self::OPTION_ENTRY, $config['artikel'][1]['optionen'][2]['eintraege'][2]['name']);
        $this->assertSame('€', $config['waehrung']);
    }

    public function testRecipientsAreTheProjectsAndTheRecipientLists(): void
    {
        $this->assertSame(
            ['bestellung@example.com', 'lager@example.com', "o'hara@example.com", 'vertrieb@example.com', 'service@example.com'],
            self::$config['empfaenger']
        );
        $this->assertSame('bestellung@example.com', self::$config['absender']);
    }

    public function testPriceListAsThePageHasIt(): void
    {
        $articles = array_map(function (array $article): array {
            return [$article['nummer'], $article['preis'], $article['mwst'], $article['art'], count($article['optionen'])];
        }, self::$config['artikel']);
        $this->assertSame([['T-100', 4.2, 7, 0, 0], ['K-200', 12.5, 19, 0, 3], ['V-1', 4.9, 19, 1, 1], ['G-3', 3, 7, 2, 1]], $articles);
        $this->assertSame(['Standard' => 0, 'Express' => 7.5], array_column(self::$config['artikel'][2]['optionen'][0]['eintraege'], 'aufpreis', 'name'));
    }
}
