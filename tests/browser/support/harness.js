// What every browser test file shares: one Chromium, one recording server,
// and the export of a fixture project into a page that the server hands out.

import { after, afterEach, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { AxeBuilder } from '@axe-core/playwright';

import { routeCdn } from './cdn.js';
import { readProjectText, withSettings } from './ovx.js';
import { startRecorder, THANK_YOU } from './recorder.js';

const here = dirname(fileURLToPath(import.meta.url));

function required(name) {
    const value = process.env[name];
    if (!value) throw new Error(`${name} is not set; run the browser tests through CTest (ctest -L browser)`);
    return value;
}

export const exportProgram = () => required('ORDIVO_EXPORT');
// The program directory beside ordivo-export: the shipped templates and lang.ini.
export const programFile = (name) => join(dirname(exportProgram()), name);
const fixturesDir = () => process.env.ORDIVO_BROWSER_FIXTURES ?? resolve(here, '../../fixtures/browser');
const chromiumPath = () => process.env.ORDIVO_CHROMIUM ?? '/usr/bin/chromium';

export async function launchChromium() {
    let playwright;
    try {
        playwright = await import('playwright-core');
    } catch (error) {
        throw new Error(`playwright-core is not installed; scripts/setup runs npm ci for it (${error.message})`);
    }
    return playwright.chromium.launch({ executablePath: chromiumPath(), args: ['--no-sandbox'] });
}

// A user-interface text as the exported page gets it: from the lang.ini of
// the program directory, section of the default language.
export function langText(key) {
    const lines = readFileSync(programFile('lang.ini'), 'utf8').split(/\r?\n/);
    let section = '';
    for (const line of lines) {
        const heading = /^\[(.*)\]$/.exec(line.trim());
        if (heading) section = heading[1];
        else if (section === 'Deutsch' && line.toLowerCase().startsWith(`${key.toLowerCase()}=`))
            return line.slice(key.length + 1);
    }
    throw new Error(`lang.ini has no ${key}`);
}

// The rules of WCAG 2.1 level AA, as axe-core tags them.
export const WCAG_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// Both page layouts, as ordivo-export names them.
export const LAYOUTS = ['standard', 'bootstrap'];

// The window a test starts with; a test that needs a phone's sets its own.
export const DESKTOP = { width: 1280, height: 800 };
export const PHONE = { width: 375, height: 667 };

export function pageSuite() {
    const suite = {};
    let folder;
    let pages;
    const exported = new Map();
    let exports = 0;
    // The tests of a file share one browser context and one page, which each
    // test loads anew; pages opened again and cookies do not outlive a test.
    let context;
    let mainPage;
    let mainView;
    const extraPages = [];

    before(async () => {
        folder = await mkdtemp(join(tmpdir(), 'ordivo-browser-'));
        pages = join(folder, 'pages');
        await mkdir(pages);
        suite.recorder = await startRecorder(pages);
        suite.browser = await launchChromium();
        context = await suite.browser.newContext();
        await routeCdn(context);
    });

    afterEach(async () => {
        await Promise.all(extraPages.splice(0).map((page) => page.close()));
        await context.clearCookies();
    });

    // Every page the file exported passes axe-core's WCAG 2.0/2.1 A and AA
    // rules, once, as it was first loaded.
    after(async () => {
        const findings = [];
        if (suite.browser) {
            const page = await context.newPage();
            for (const exportedPage of exported.values()) {
                const { url, markupChecked } = await exportedPage.catch(() => ({}));
                if (!url || !markupChecked) continue;
                await page.goto(url);
                const results = await new AxeBuilder({ page }).withTags(WCAG_AA).analyze();
                for (const violation of results.violations)
                    for (const node of violation.nodes) findings.push(`${url}: ${violation.id} ${node.html}`);
            }
            await page.close();
        }
        await suite.browser?.close();
        await suite.recorder?.close();
        if (folder) await rm(folder, { recursive: true, force: true });
        assert.deepEqual(findings, [], 'axe-core findings on the exported pages');
    });

    const exportNew = async (fixture, settings, { scrambleKey, layout = 'standard', markupChecked = true }) => {
        const number = ++exports;
        // A fixture name, or the path of a project elsewhere (the starter project).
        const source = withSettings(await readFile(resolve(fixturesDir(), fixture), 'utf8'), {
            cboFormMailer: suite.recorder.formMailerUrl,
            ...settings,
        });
        const projectFile = join(folder, `project${number}.ovx`);
        const configHome = join(folder, `config${number}`);
        await writeFile(projectFile, source);
        await mkdir(join(configHome, 'Ordivo'), { recursive: true });
        if (scrambleKey !== undefined)
            await writeFile(join(configHome, 'Ordivo', 'formmailer.ini'), `[FormMailer]\nScrambleKey=${scrambleKey}\n`);
        const name = `${basename(fixture).replace(/\.ovx$/, '')}${number}.htm`;
        await promisify(execFile)(exportProgram(), ['--layout', layout, '-o', join(pages, name), projectFile], {
            env: { ...process.env, XDG_CONFIG_HOME: configHome },
        });
        return { url: `${suite.recorder.origin}/${name}`, project: readProjectText(source), markupChecked };
    };

    // Exports the fixture with the recording server as its form-mailer and
    // the given settings changed, in the layout the options name (standard
    // when they name none), once for all tests that ask for the same.
    // markupChecked: false leaves the page out of the accessibility check,
    // for many pages that differ from a checked one only in their figures.
    // Each export gets a configuration folder of its own, so no
    // formmailer.ini of the developer changes the scrambling.
    suite.exportPage = (fixture, settings = {}, options = {}) => {
        const key = JSON.stringify([fixture, settings, options]);
        if (!exported.has(key)) exported.set(key, exportNew(fixture, settings, options));
        return exported.get(key);
    };

    // Every alert is answered and its text kept, every script error and
    // every error written to the console kept for the test to check.
    function watch(page, view) {
        page.on('dialog', async (dialog) => {
            view().dialogs.push(dialog.message());
            await dialog.accept();
        });
        page.on('pageerror', (error) => view().errors.push(error.message));
        page.on('console', (message) => {
            if (message.type() === 'error') view().consoleErrors.push(message.text());
        });
    }

    // Loads the page into the file's page; beforeLoad may prepare it, e.g.
    // fix its clock or size its window.
    suite.openPage = async (url, { beforeLoad } = {}) => {
        if (!mainPage) {
            mainPage = await context.newPage();
            watch(mainPage, () => mainView);
        }
        await mainPage.setViewportSize(DESKTOP);
        mainView = { page: mainPage, context, dialogs: [], errors: [], consoleErrors: [] };
        await beforeLoad?.(mainPage);
        await mainPage.goto(url);
        return mainView;
    };

    // Opens the page once more in another tab of the same browser, as a
    // customer who comes back.
    suite.openAgain = async (url) => {
        const page = await context.newPage();
        extraPages.push(page);
        const view = { page, context, dialogs: [], errors: [], consoleErrors: [] };
        watch(page, () => view);
        await page.goto(url);
        return view;
    };

    suite.open = async (fixture, settings, exportOptions, pageOptions) => {
        const exported = await suite.exportPage(fixture, settings, exportOptions);
        return { ...exported, ...(await suite.openPage(exported.url, pageOptions)) };
    };

    // Presses the send button and returns what the form-mailer received;
    // an alert instead of a send fails with its text.
    suite.send = async (view) => {
        const dialogsBefore = view.dialogs.length;
        const received = suite.recorder.nextSubmission();
        await view.page.click('input[name="submit"]');
        if (view.dialogs.length > dialogsBefore) throw new Error(`the send was blocked: ${view.dialogs.at(-1)}`);
        const submission = await received;
        await view.page.getByText(THANK_YOU).waitFor();
        return submission;
    };

    return suite;
}

// Types a value into an input the way a customer does: replace the text, then
// leave the field, which fires its change event.
export async function enter(page, name, value) {
    const input = page.locator(`[name="${name}"]`);
    await input.fill(value);
    await input.press('Tab');
}

export async function valueOf(page, name) {
    return page.locator(`[name="${name}"]`).inputValue();
}
