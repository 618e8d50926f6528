// Values an owner types with quotes, "&", "<", backslashes, "</script>" and
// apostrophes inside list entries: the checks still run and show the texts as
// typed, lists keep their entries, and the form-mailer receives every value
// as typed, in both layouts and both encodings.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, langText, LAYOUTS, pageSuite } from '../support/harness.js';

const suite = pageSuite();

const ENCODINGS = ['utf-8', 'windows-1252'];

const fieldOf = (project, name) => project.fields.find((field) => field.name === name);

// A form that passes every check; each check row below spoils one part.
const valid = { hinweis: 'Bitte klingeln', getraenk: "Kaffee's", theke: "Bar '" };

async function fill(page, values) {
    if (values.hinweis !== undefined) await enter(page, 'hinweis', values.hinweis);
    for (const name of ['getraenk', 'theke'])
        if (values[name] !== undefined) await page.locator(`[name="${name}"][value="${values[name]}"]`).check();
}

// Which check fails, how, and the message the customer must read.
const checks = [
    {
        check: "label with quotes and </script> in the standard message",
        spoil: async (page) => enter(page, 'kunde', ''),
        message: (p) => `${langText('txtCalender3')} ${fieldOf(p, 'kunde').beschriftung} ${langText('txtCalender4')}`,
    },
    {
        check: 'own message with quotes, a backslash and </script>',
        values: { hinweis: undefined },
        message: (p) => fieldOf(p, 'hinweis').meldung,
    },
    {
        check: 'radio group in the standard message',
        values: { getraenk: undefined },
        message: (p) => `${langText('txtRadioButtons0')} ${fieldOf(p, 'getraenk').beschriftung} `,
    },
    {
        check: 'radio group with its own message',
        values: { theke: undefined },
        message: (p) => fieldOf(p, 'theke').meldung,
    },
];

// Where a value lands and what the form-mailer must receive from it: the
// text as typed (the project file holds it so), or what the customer chose.
const sent = [
    ['article name', 'b_name0', (p) => p.articles[0].name],
    ['article number', 'b_bestnr0', (p) => p.articles[0].artikelNummer],
    ['option caption', 'b_optname0_0', (p) => p.articles[0].options[0].beschriftung],
    ['option default text', 'b_opt0_0', (p) => p.articles[0].options[0].defaultWert],
    ['selection entry after one with an apostrophe', 'b_opt0_1', () => 'Tee'],
    ['price entry', 'b_opt0_2', (p) => `${p.articles[0].options[2].elements[1].name}#2.50`],
    ['default value', 'kunde', (p) => fieldOf(p, 'kunde').vorgabewert],
    ['multi-line default text', 'notiz', (p) => fieldOf(p, 'notiz').vorgabewert],
    ['checkbox value', 'agb', (p) => fieldOf(p, 'agb').vorgabewert],
    ['radio choice with an apostrophe', 'getraenk', () => "Kaffee's"],
    ['radio choice ending in an apostrophe', 'theke', () => "Bar '"],
    ['list entry quoted at its start', 'sorte', () => 'tee'],
    ['subject', 'settings_subject', (p) => p.settings.edtBetreff],
    ['thank-you page', 'settings_thanks', (p) => p.settings.edtDanke],
    ['recipient as typed', 'settings_admin', (p) => p.settings.edtEMail],
    ['hidden e-mail', 'email', (p) => p.settings.edtEMail],
];

for (const layout of LAYOUTS) {
    for (const encoding of ENCODINGS) {
        describe(`${layout} page in ${encoding}: awkward values`, () => {
            const open = () => suite.open('awkward.ovx', { encoding }, { layout });

            for (const { check, spoil, values, message } of checks) {
                test(`the check shows the ${check}`, async () => {
                    const view = await open();
                    const earlier = suite.recorder.submissions.length;
                    await fill(view.page, { ...valid, ...values });
                    await spoil?.(view.page);
                    await view.page.click('input[name="submit"]');
                    assert.deepEqual(view.dialogs, [message(view.project)]);
                    assert.equal(suite.recorder.submissions.length, earlier);
                    assert.deepEqual(view.errors, []);
                });
            }

            // A host may declare every page UTF-8 whatever it holds. Outside
            // scripts the page's non-ASCII characters are entities, inside
            // them escapes, so the customer reads the same texts all the same.
            if (encoding === 'windows-1252')
                test('served as UTF-8, the checks still say their texts as typed', async () => {
                    const { url } = await suite.exportPage('awkward.ovx', { encoding }, { layout });
                    const declareUtf8 = async (route) => {
                        const response = await route.fetch();
                        await route.fulfill({
                            response,
                            headers: { ...response.headers(), 'content-type': 'text/html; charset=UTF-8' },
                        });
                    };
                    const view = await suite.openPage(url, { beforeLoad: (page) => page.route(url, declareUtf8) });
                    const { page } = view;
                    try {
                        const project = (await suite.exportPage('awkward.ovx', { encoding }, { layout })).project;
                        assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');
                        assert.equal(await page.title(), project.settings.edtTitel);
                        for (const { check, spoil, values, message } of checks) {
                            await page.reload();
                            view.dialogs.length = 0;
                            await fill(page, { ...valid, ...values });
                            await spoil?.(page);
                            await page.click('input[name="submit"]');
                            assert.deepEqual(view.dialogs, [message(project)], check);
                            const shown = await page.evaluate(
                                () => document.getElementById(document.activeElement.getAttribute('aria-describedby')).textContent,
                            );
                            assert.equal(shown, message(project), check);
                        }
                        assert.deepEqual(view.errors, []);
                    } finally {
                        await page.unroute(url, declareUtf8);
                    }
                });

            test('lists keep their entries and the page shows the texts as typed', async () => {
                const view = await open();
                const { page, project } = view;
                const radios = (name) =>
                    page.locator(`[name="${name}"]`).evaluateAll((inputs) => inputs.map((input) => input.value));
                assert.deepEqual(await radios('getraenk'), ["Kaffee's", 'Tee']);
                assert.deepEqual(await radios('theke'), ["Bar '", 'Karte']);
                const texts = (name) =>
                    page.locator(`[name="${name}"] option`).evaluateAll((options) => options.map((option) => option.text));
                assert.deepEqual(await texts('sorte'), ['Bitte wählen', "Kaffee's", '"Tee & Gebäck"', '<b>Saft</b>']);
                assert.deepEqual(await texts('b_opt0_1'), ["Kaffee's", 'Tee']);
                assert.equal(await page.locator('input[name="submit"]').inputValue(), project.settings.edtSendenButton);
                assert.equal(await page.title(), project.settings.edtTitel);
                // Page text keeps the owner's markup.
                assert.equal(await page.locator('h1 i').textContent(), 'bestellen');
                assert.equal(await page.getByText('Zucker').evaluate((element) => element.tagName), 'B');
                assert.deepEqual(view.errors, []);
            });

            test('the form-mailer receives every value as typed', async () => {
                const view = await open();
                const { page, project } = view;
                await fill(page, valid);
                await enter(page, 'b_anz0', '1');
                await page.locator('[name="b_opt0_1"]').selectOption({ index: 1 });
                await page.locator('[name="b_opt0_2"]').selectOption({ index: 1 });
                await page.locator('[name="sorte"]').selectOption({ index: 2 });
                await page.locator('[name="agb"]').check();
                const posted = (await suite.send(view)).fields(encoding);
                for (const [where, name, expected] of sent) assert.equal(posted.get(name), expected(project), where);
                assert.deepEqual(view.dialogs, []);
                assert.deepEqual(view.errors, []);
            });
        });
    }
}
