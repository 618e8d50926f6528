// What a customer who uses the keyboard or a screen reader meets: check
// messages said beside the control, an order placed with the keyboard alone,
// a reset that asks first.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { AxeBuilder } from '@axe-core/playwright';

import { enter, langText, LAYOUTS, pageSuite, WCAG_AA } from '../support/harness.js';
import { THANK_YOU } from '../support/recorder.js';

const suite = pageSuite();

const standard = (label) => `${langText('txtCalender3')} ${label} ${langText('txtCalender4')}`;
const withLabel = (key, label) => langText(key).replace('%1', label);

// access.ovx filled so that every check passes.
async function fillValid(page) {
    for (const [name, value] of Object.entries({
        name: 'Erika Mustermann',
        email: 'erika@example.com',
        personen: '2',
        plz: '12345',
        termin: '01.06.2030',
    }))
        await enter(page, name, value);
    await page.check('#zahlung0');
    await page.selectOption('[name="versand"]', 'Post');
    await page.check('[name="katalog"]');
    await page.check('[name="agb"]');
}

// Each failing check: how the field is made wrong, the message, the control
// that gets the focus, the element marked invalid, and how it is put right.
const failures = [
    {
        kind: 'single-line, empty',
        spoil: (page) => enter(page, 'name', ''),
        message: () => standard('Name'),
        focus: 'name',
        marked: '[name="name"]',
        mend: (page) => enter(page, 'name', 'Erika'),
    },
    {
        kind: 'e-mail, empty',
        spoil: (page) => enter(page, 'email', ''),
        message: () => standard('E-Mail'),
        focus: 'email',
        marked: '[name="email"]',
        mend: (page) => enter(page, 'email', 'erika@example.com'),
    },
    {
        kind: 'e-mail, filled but wrong',
        spoil: (page) => enter(page, 'email', 'erika@'),
        message: () => withLabel('txtCheckEMail', 'E-Mail'),
        focus: 'email',
        marked: '[name="email"]',
        mend: (page) => enter(page, 'email', 'erika@example.com'),
    },
    {
        kind: 'number, filled but wrong',
        spoil: (page) => enter(page, 'personen', 'zwei'),
        message: () => withLabel('txtCheckNumber', 'Personen'),
        focus: 'personen',
        marked: '[name="personen"]',
        mend: (page) => enter(page, 'personen', '3'),
    },
    {
        kind: 'minimum length, too short',
        spoil: (page) => enter(page, 'plz', '123'),
        message: () => withLabel('txtCheckMinLength', 'PLZ').replace('%2', '5'),
        focus: 'plz',
        marked: '[name="plz"]',
        mend: (page) => enter(page, 'plz', '54321'),
    },
    {
        kind: 'calendar, empty',
        spoil: (page) => enter(page, 'termin', ''),
        message: () => standard('Liefertag'),
        focus: 'termin',
        marked: '[name="termin"]',
        mend: (page) => enter(page, 'termin', '02.06.2030'),
    },
    {
        kind: 'radio group, nothing chosen',
        spoil: (page) => page.evaluate(() => document.querySelectorAll('[name="zahlung"]').forEach((b) => (b.checked = false))),
        message: () => `${langText('txtRadioButtons0')} Zahlung `,
        focus: 'zahlung',
        marked: '[role="radiogroup"]',
        mend: (page) => page.check('#zahlung1'),
    },
    {
        kind: 'dropdown, prompt left',
        spoil: (page) => page.selectOption('[name="versand"]', 'Bitte wählen'),
        message: () => 'Bitte wählen Sie etwas im Feld Versand aus!',
        focus: 'versand',
        marked: '[name="versand"]',
        mend: (page) => page.selectOption('[name="versand"]', 'Abholung'),
    },
    {
        kind: 'checkbox list, none ticked',
        spoil: (page) => page.uncheck('[name="katalog"]'),
        message: () => `${langText('txtCheckboxList0')} "Infos" ${langText('txtCheckboxList1')}`,
        focus: 'katalog',
        marked: '[role="group"]',
        mend: (page) => page.check('[name="newsletter"]'),
    },
    {
        kind: 'checkbox, not ticked',
        spoil: (page) => page.uncheck('[name="agb"]'),
        message: () => `${langText('txtCheckbox1')} AGB ${langText('txtCheckbox2')}`,
        focus: 'agb',
        marked: '[name="agb"]',
        mend: (page) => page.check('[name="agb"]'),
    },
];

for (const layout of LAYOUTS) {
    describe(`${layout} page: a failed check is said beside the control`, () => {
        for (const { kind, spoil, message, focus, marked, mend } of failures) {
            test(kind, async () => {
                const view = await suite.open('access.ovx', {}, { layout });
                const { page } = view;
                await fillValid(page);
                await spoil(page);
                const earlier = suite.recorder.submissions.length;

                await page.click('input[name="submit"]');
                assert.deepEqual(view.dialogs.splice(0), [message()]);
                assert.equal(await page.evaluate(() => document.activeElement.name), focus);
                const control = page.locator(marked);
                assert.equal(await control.getAttribute('aria-invalid'), 'true');
                const describedBy = await control.getAttribute('aria-describedby');
                assert.equal(await page.locator(`#${describedBy}`).textContent(), message());
                assert.equal(suite.recorder.submissions.length, earlier);

                await mend(page);
                assert.equal(await control.getAttribute('aria-invalid'), null);
                assert.equal(await page.locator(`#${describedBy}`).count(), 0);
                await suite.send(view);
                assert.deepEqual(view.errors, []);
            });
        }
    });

    test(`${layout} page: an order placed with the keyboard alone`, async () => {
        const view = await suite.open('access.ovx', {}, { layout });
        const { page } = view;
        const focused = () =>
            page.evaluate(() => {
                const element = document.activeElement;
                const style = getComputedStyle(element);
                const visible = (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) || style.boxShadow !== 'none';
                return { name: element.name || element.className || element.type, visible, readOnly: !!element.readOnly };
            });
        // Tab to the next control, which must show that it has the focus.
        // The read-only totals are in the order too; they are passed over here.
        const tabTo = async (name) => {
            let now;
            do {
                await page.keyboard.press('Tab');
                now = await focused();
                assert.ok(now.visible, `focus visible on ${now.name}`);
            } while (now.readOnly && now.name !== name);
            assert.equal(now.name, name);
            assert.ok(now.visible, `focus visible on ${name}`);
        };

        await tabTo('b_anz0');
        await page.keyboard.type('2');
        await tabTo('b_opt0_0');
        await page.keyboard.press('ArrowDown');
        await tabTo('b_anz1');
        await page.keyboard.type('1');
        for (const [name, text] of [
            ['name', 'Erika Mustermann'],
            ['email', 'erika@example.com'],
            ['personen', '2'],
            ['plz', '12345'],
        ]) {
            await tabTo(name);
            await page.keyboard.type(text);
        }
        await tabTo('termin');
        if (layout === 'standard') {
            // The date picker's button, then a day of the month it opens on.
            await tabTo('dyncal-button');
            await page.keyboard.press('Enter');
            await page.locator('.dyncal-day').first().focus();
            await page.keyboard.press('Enter');
        } else {
            // jQuery UI's picker opens on focus; Enter takes the marked day.
            await page.locator('#ui-datepicker-div').waitFor();
            await page.keyboard.press('Enter');
        }
        assert.equal((await focused()).name, 'termin', 'the picked date returns the focus to its field');
        assert.notEqual(await page.inputValue('[name="termin"]'), '');
        if (layout === 'standard') await tabTo('dyncal-button');
        await tabTo('zahlung');
        await page.keyboard.press('Space');
        await tabTo('versand');
        await page.keyboard.press('ArrowDown');
        await tabTo('katalog');
        await page.keyboard.press('Space');
        await tabTo('newsletter');
        await tabTo('agb');
        await page.keyboard.press('Space');
        await tabTo(layout === 'standard' ? 'reset' : 'btn btn-danger');
        await page.keyboard.press('Tab');
        const received = suite.recorder.nextSubmission();
        await page.keyboard.press('Enter');
        const posted = (await received).fields();
        await page.getByText(THANK_YOU).waitFor();
        assert.deepEqual(
            ['b_anz0', 'b_opt0_0', 'b_anz1', 'zahlung', 'versand', 'katalog', 'agb'].map((name) => posted.get(name)),
            ['2', 'Schwarz', '1', 'Rechnung', 'Post', 'ja', 'ja'],
        );
        assert.deepEqual(view.dialogs, []);
        assert.deepEqual(view.errors, []);
    });

    test(`${layout} page: the open date picker's month and year lists are named`, async () => {
        const view = await suite.open('access.ovx', {}, { layout });
        const { page } = view;
        if (layout === 'standard') await page.click('.dyncal-button');
        else await page.focus('[name="termin"]');
        const month = page.getByRole('combobox', { name: langText('CalMonthText'), exact: true });
        const year = page.getByRole('combobox', { name: langText('CalYearText'), exact: true });
        await month.waitFor();
        await year.waitFor();
        // Drawn anew after a change, the lists keep their names.
        await month.selectOption({ index: 2 });
        await year.waitFor();
        assert.equal(await month.inputValue(), '2');
        const results = await new AxeBuilder({ page }).withTags(WCAG_AA).analyze();
        assert.deepEqual(
            results.violations.flatMap((violation) => violation.nodes.map((node) => `${violation.id}: ${node.html}`)),
            [],
        );
        assert.deepEqual(view.errors, []);
    });

    test(`${layout} page: reset asks first, and cancel keeps every value`, async () => {
        // A tab of its own, whose dialogs this test answers.
        const { url } = await suite.exportPage('access.ovx', {}, { layout });
        const view = await suite.openAgain(url);
        const { page } = view;
        page.removeAllListeners('dialog');
        await fillValid(page);
        await enter(page, 'b_anz1', '3');
        const values = () =>
            page.evaluate(() =>
                [...document.ZQFORM.elements].map((element) => [element.name, element.value, element.checked]),
            );
        const before = await values();

        const asked = [];
        page.once('dialog', async (dialog) => {
            asked.push(dialog.message());
            await dialog.dismiss();
        });
        await page.click('[type="reset"]');
        assert.deepEqual(asked, [langText('txtResetQuestion')]);
        assert.deepEqual(await values(), before);

        page.once('dialog', (dialog) => dialog.accept());
        await page.click('[type="reset"]');
        assert.equal(await page.inputValue('[name="b_anz1"]'), '0');
        assert.equal(await page.inputValue('[name="name"]'), '');
        assert.deepEqual(view.errors, []);
    });
}
