// A web site on 127.0.0.1 for the end-to-end runs: php -S, or Apache with
// mod_php as a small host runs it, serves the exported order pages, the
// thank-you and error pages and the form-mailer package; the mail that PHP's
// mail() sends is kept by the capture script, the mail sent over SMTP by the
// local sink.

import { execFile, spawn } from 'node:child_process';
import { chmod, chown, mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { after, before } from 'node:test';

import { exportProgram, launchChromium } from '../../browser/support/harness.js';
import { readProjectText, withSettings } from '../../browser/support/ovx.js';

const here = dirname(fileURLToPath(import.meta.url));
const support = resolve(here, '../support');
const fixtures = resolve(here, '../../fixtures/formmailer');
const python = () => process.env.ORDIVO_PYTHON ?? 'python3';
const php = () => process.env.ORDIVO_PHP ?? 'php';

export const THANKS = 'Danke für Ihre Bestellung';
export const ERROR_PAGES = {
    CaptchaErrorPage: 'fehler-code.html',
    FileErrorPage: 'fehler-datei.html',
    IPErrorPage: 'fehler-ip.html',
};

async function freePort() {
    const probe = createServer();
    await new Promise((done) => probe.listen(0, '127.0.0.1', done));
    const { port } = probe.address();
    await new Promise((done) => probe.close(done));
    return port;
}

async function chownTree(path, uid, gid) {
    await chown(path, uid, gid);
    for (const entry of await readdir(path, { withFileTypes: true })) {
        const child = join(path, entry.name);
        if (entry.isDirectory()) await chownTree(child, uid, gid);
        else await chown(child, uid, gid);
    }
}

async function waitFor(check, what, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
        const result = await check();
        if (result) return result;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((done) => setTimeout(done, 50));
    }
}

const mailFiles = async (folder) => (await readdir(folder)).filter((name) => /^mail-.*\.eml$/.test(name));

// The mails a capture folder holds, oldest first, read by mailstore.py.
export async function mailsIn(folder) {
    const { stdout } = await promisify(execFile)(python(), [join(support, 'mailstore.py'), folder], { maxBuffer: 1 << 30 });
    return JSON.parse(stdout);
}

export async function mailCount(folder) {
    return (await mailFiles(folder)).length;
}

export async function waitForMails(folder, count, timeout) {
    await waitFor(async () => (await mailFiles(folder)).length >= count, `${count} mails in ${folder}`, timeout);
    return mailsIn(folder);
}

// Apache in the foreground with a configuration of its own: prefork, mod_php,
// the modules a Debian host enables, the site's folder with the given
// AllowOverride. PHP runs as www-data, as on a host where the files were
// uploaded by another user.
async function startApache(root, site, port, capture, allowOverride) {
    const modules = '/usr/lib/apache2/modules';
    const config = join(root, 'apache.conf');
    await writeFile(config, [
        `ServerRoot ${root}`,
        'ServerName 127.0.0.1',
        `Listen 127.0.0.1:${port}`,
        `PidFile ${join(root, 'apache.pid')}`,
        `DefaultRuntimeDir ${root}`,
        `ErrorLog ${join(root, 'apache-error.log')}`,
        'User www-data',
        'Group www-data',
        ...['mpm_prefork', 'authz_core', 'alias', 'dir', 'mime', 'autoindex'].map((name) => `LoadModule ${name}_module ${modules}/mod_${name}.so`),
        `LoadModule php_module ${modules}/libphp8.2.so`,
        'StartServers 2',
        'TypesConfig /etc/mime.types',
        `DocumentRoot ${site}`,
        'DirectoryIndex index.html index.php',
        '<FilesMatch "\\.php$">',
        '    SetHandler application/x-httpd-php',
        '</FilesMatch>',
        // As Debian's apache2.conf has it.
        '<FilesMatch "^\\.ht">',
        '    Require all denied',
        '</FilesMatch>',
        `<Directory ${site}>`,
        '    Options Indexes FollowSymLinks',
        `    AllowOverride ${allowOverride}`,
        '    Require all granted',
        '</Directory>',
        `php_admin_value sendmail_path "${capture}"`,
        `php_admin_value error_log ${join(root, 'php-error.log')}`,
        '',
    ].join('\n'));
    // www-data reaches the site, writes the mail folder and PHP's error log.
    await chmod(root, 0o755);
    await writeFile(join(root, 'php-error.log'), '');
    await chmod(join(root, 'php-error.log'), 0o666);
    const server = spawn('/usr/sbin/apache2', ['-f', config, '-DFOREGROUND'], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    return server;
}

// Starts php -S (or Apache, with apache: 'All', 'None' or 'FileInfo') in a
// new folder; returns the site, which exports pages and packages into it and
// stops everything on close().
export async function startSite({ workers = 2, apache } = {}) {
    const root = await mkdtemp(join(tmpdir(), 'ordivo-formmailer-'));
    const mailDir = join(root, 'mail');
    const smtpDir = join(root, 'smtp');
    const site = join(root, 'site');
    await Promise.all([mkdir(mailDir), mkdir(smtpDir), mkdir(site)]);
    await writeFile(join(site, 'danke.html'), `<!DOCTYPE html><meta charset="utf-8"><h1>${THANKS}</h1>`);
    for (const page of Object.values(ERROR_PAGES))
        await writeFile(join(site, page), `<!DOCTYPE html><meta charset="utf-8"><h1>${page}</h1>`);

    const port = await freePort();
    const origin = `http://127.0.0.1:${port}`;
    const capture = `${join(support, 'capture_mail.sh')} ${mailDir}`;
    let server;
    if (apache) {
        await chmod(mailDir, 0o777);
        server = await startApache(root, site, port, capture, apache);
    } else {
        server = spawn(
            php(),
            ['-S', `127.0.0.1:${port}`, '-t', site, '-d', `sendmail_path=${capture}`, '-d', 'display_errors=stderr',
                // The tests change the settings between requests: the code
                // cache looks at every file on every request, not every two
                // seconds since it last looked.
                '-d', 'opcache.revalidate_freq=0',
                '-d', 'upload_max_filesize=8M', '-d', 'post_max_size=16M'],
            // A group of its own: with workers, php -S forks, and close() ends them all.
            // Two workers at least: the link test fetches from its own server.
            { detached: true, stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, PHP_CLI_SERVER_WORKERS: String(workers) } },
        );
    }
    let serverLog = '';
    server.stderr.on('data', (chunk) => (serverLog += chunk));
    await waitFor(async () => {
        try {
            return (await fetch(`${origin}/danke.html`)).ok;
        } catch {
            return false;
        }
    }, `${apache ? 'Apache' : 'php -S'} to answer`);

    let sink;
    let exports = 0;
    return {
        origin,
        site,
        // The server's process, whose CPU time the load benchmark reads.
        pid: server.pid,
        mailDir,
        smtpDir,
        serverLog: () => serverLog,

        // Exports the fixture's page and a package for it: the page addresses
        // the package's formmail.php and this site's thank-you and error pages.
        // transform changes the project's text; packageTransform changes it for
        // the package only, as when the page and the package went apart.
        async exportShop(settings = {}, { fixture = 'bestellung.ovx', writable = true, transform = (text) => text, packageTransform } = {}) {
            const number = ++exports;
            const name = `shop${number}`;
            const packageDir = join(site, name);
            const settingsForPage = {
                cboFormMailer: `${origin}/${name}/formmail.php`,
                edtDanke: `${origin}/danke.html`,
                ...Object.fromEntries(Object.entries(ERROR_PAGES).map(([key, page]) => [key, `${origin}/${page}`])),
                ...settings,
            };
            const source = transform(withSettings(await readFile(join(fixtures, fixture), 'utf8'), settingsForPage));
            const projectFile = join(root, `${name}.ovx`);
            const configHome = join(root, `config${number}`);
            await writeFile(projectFile, source);
            await mkdir(join(configHome, 'Ordivo'), { recursive: true });
            const run = (args) => promisify(execFile)(exportProgram(), args, { env: { ...process.env, XDG_CONFIG_HOME: configHome } });
            await run(['-o', join(site, `${name}.htm`), projectFile]);
            let packageProject = projectFile;
            if (packageTransform) {
                packageProject = join(root, `${name}-paket.ovx`);
                await writeFile(packageProject, packageTransform(source));
            }
            await run(['--formmailer', packageDir, packageProject]);
            // PHP under Apache runs as www-data: the package is its, unless the test wants it otherwise.
            if (apache && writable) await chownTree(packageDir, 33, 33);
            return {
                url: `${origin}/${name}.htm`,
                scriptUrl: settingsForPage.cboFormMailer,
                project: readProjectText(source),
                packageDir,
                // Changes the generated configuration the way an owner edits it.
                async configure(replacements) {
                    const file = join(packageDir, 'formmail-config.php');
                    let text = await readFile(file, 'utf8');
                    for (const [from, to] of replacements) {
                        if (!text.includes(from)) throw new Error(`the configuration has no ${from}`);
                        text = text.replace(from, to);
                    }
                    await writeFile(file, text);
                },
                // The data folder of the package.
                async dataDir() {
                    const store = (await readdir(packageDir)).find((entry) => entry.startsWith('daten-'));
                    return join(packageDir, store);
                },
                // The code the script stored for a visit token (or "form-" and the
                // number of a page without tokens), once the page has asked for its image.
                async captchaCode(key) {
                    const folder = join(await this.dataDir(), 'captcha');
                    return waitFor(async () => {
                        try {
                            for (const slot of await readdir(folder)) {
                                const text = await readFile(join(folder, slot, `${key}.php`), 'utf8').catch(() => null);
                                if (text) return JSON.parse(text.slice(text.indexOf('\n') + 1)).code;
                            }
                        } catch {
                            return null;
                        }
                        return null;
                    }, `the captcha code of ${key}`);
                },
                async log() {
                    try {
                        return await readFile(join(await this.dataDir(), 'formmail-log.php'), 'utf8');
                    } catch {
                        return '';
                    }
                },
            };
        },

        // The local SMTP sink; its port for the configuration.
        // refused: recipients containing it are refused; hang: a server that never answers.
        async startSmtpSink({ refused = '', hang = false } = {}) {
            if (sink) {
                sink.stdin.end();
                await new Promise((done) => sink.once('exit', done));
            }
            sink = spawn(python(), [join(support, 'smtp_sink.py'), smtpDir, ...(refused ? [refused] : []), ...(hang ? ['--hang'] : [])],
                { stdio: ['pipe', 'pipe', 'inherit'] });
            const port = await new Promise((done, fail) => {
                sink.stdout.once('data', (chunk) => done(Number(String(chunk).trim())));
                sink.once('exit', (code) => fail(new Error(`the SMTP sink ended with ${code}`)));
            });
            return port;
        },

        // What PHP wrote to its own error log (under Apache).
        async phpErrors() {
            return readFile(join(root, 'php-error.log'), 'utf8').catch(() => '');
        },

        async close() {
            if (sink) {
                sink.stdin.end();
                await new Promise((done) => sink.once('exit', done));
            }
            const exited = new Promise((done) => (server.exitCode !== null ? done() : server.once('exit', done)));
            process.kill(-server.pid, 'SIGTERM');
            await exited;
            await rm(root, { recursive: true, force: true });
        },
    };
}

// Whose captcha code a loaded page shows: its visit token, or for a page
// without tokens its form number.
export async function captchaKey(page) {
    const { token, formId } = await page.evaluate(() => ({
        token: document.ZQFORM.bestell_token?.value ?? '',
        formId: document.ZQFORM.settings_formid?.value ?? '',
    }));
    return token || `form-${formId}`;
}

// The site and one Chromium for the tests of a file: started before them,
// stopped after them.
export function siteSuite(options) {
    const suite = {};
    before(async () => {
        suite.site = await startSite(options);
        suite.browser = await launchChromium();
    });
    after(async () => {
        await suite.browser?.close();
        await suite.site?.close();
    });
    return suite;
}
