// The jQuery UI date picker of the Bootstrap page: one per calendar field,
// each with its own years, in the date format of the project and the
// language of lang.ini.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { langText, pageSuite, valueOf } from '../support/harness.js';

const suite = pageSuite();
const bootstrap = { layout: 'bootstrap' };

// The picker opens on the current month, so the clock is fixed: 10 March 2025.
const today = new Date(2025, 2, 10, 10, 0, 0);
const fixedClock = { beforeLoad: (page) => page.clock.setFixedTime(today) };

const picker = (page) => page.locator('#ui-datepicker-div');

async function openPicker(page, name) {
    // jQuery times its fades by the clock, which the tests hold still.
    await page.evaluate(() => {
        window.jQuery.fx.off = true;
    });
    await page.locator(`[name="${name}"]`).click();
    await picker(page).waitFor({ state: 'visible' });
}

async function shownMonth(page) {
    const selected = (select) => picker(page).locator(`${select} option:checked`).innerText();
    return { month: await selected('.ui-datepicker-month'), year: await selected('.ui-datepicker-year') };
}

async function years(page) {
    return picker(page).locator('.ui-datepicker-year option').allInnerTexts();
}

async function pickDay(page, day) {
    await picker(page).locator(`a[data-date="${day}"]`).click();
    await picker(page).waitFor({ state: 'hidden' });
}

const formats = [
    { format: 0, day: 7, expected: '07.03.2025' },
    { format: 1, day: 7, expected: '07-03-2025' },
    { format: 2, day: 7, expected: '03/07/2025' },
    { format: 3, day: 7, expected: '07/03/2025' },
    { format: 4, day: 23, expected: '2025-03-23' },
    { format: 9, day: 23, expected: '23.03.2025' },
];

describe('a day picked in the date picker', () => {
    for (const { format, day, expected } of formats) {
        test(`date format ${format}, day ${day}: ${expected}`, async () => {
            const settings = { CalendarDesign_cboDateFormat: format };
            const view = await suite.open('bootstrap.ovx', settings, bootstrap, fixedClock);
            await openPicker(view.page, 'termin');
            await pickDay(view.page, day);
            assert.equal(await valueOf(view.page, 'termin'), expected);
            assert.equal(await valueOf(view.page, 'abholung'), '');
            assert.deepEqual(view.errors, []);
        });
    }
});

describe('each calendar field has its own picker and years', () => {
    test('the first field: 2024 to 2027, opening on today', async () => {
        const view = await suite.open('bootstrap.ovx', {}, bootstrap, fixedClock);
        await openPicker(view.page, 'termin');
        assert.deepEqual(await years(view.page), ['2024', '2025', '2026', '2027']);
        assert.deepEqual(await shownMonth(view.page), { month: langText('CalShortMar'), year: '2025' });
        assert.deepEqual(view.errors, []);
    });

    test('the second field, its years given the wrong way round: 2030 to 2031, opening on the first day', async () => {
        const view = await suite.open('bootstrap.ovx', {}, bootstrap, fixedClock);
        await openPicker(view.page, 'abholung');
        assert.deepEqual(await years(view.page), ['2030', '2031']);
        assert.deepEqual(await shownMonth(view.page), { month: langText('CalShortJan'), year: '2030' });
        // Nothing before the range can be chosen.
        assert.match(await picker(view.page).locator('.ui-datepicker-prev').getAttribute('class'), /ui-state-disabled/);
        await pickDay(view.page, 31);
        assert.equal(await valueOf(view.page, 'abholung'), '31.01.2030');
        assert.equal(await valueOf(view.page, 'termin'), '');
        assert.deepEqual(view.errors, []);
    });

    test('a year chosen in the list', async () => {
        const view = await suite.open('bootstrap.ovx', {}, bootstrap, fixedClock);
        await openPicker(view.page, 'termin');
        await picker(view.page).locator('.ui-datepicker-year').selectOption('2027');
        await pickDay(view.page, 15);
        assert.equal(await valueOf(view.page, 'termin'), '15.03.2027');
        assert.deepEqual(view.errors, []);
    });
});

describe('the picker speaks the language of lang.ini', () => {
    for (const encoding of ['utf-8', 'windows-1252']) {
        test(`in a page written in ${encoding}`, async () => {
            const view = await suite.open('bootstrap.ovx', { encoding }, bootstrap, fixedClock);
            await openPicker(view.page, 'termin');
            const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Okt', 'Nov', 'Dez'];
            assert.deepEqual(
                await picker(view.page).locator('.ui-datepicker-month option').allInnerTexts(),
                months.map((month) => langText(`CalShort${month}`)),
            );
            // Monday first.
            const weekdays = ['Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa', 'Su'];
            assert.deepEqual(
                await picker(view.page).locator('.ui-datepicker-calendar thead th').allInnerTexts(),
                weekdays.map((day) => langText(`cal${day}`)),
            );
            assert.equal(
                await picker(view.page).locator('.ui-datepicker-calendar thead th span').first().getAttribute('title'),
                langText('longCalMo'),
            );
            assert.equal(await picker(view.page).locator('.ui-datepicker-close').innerText(), langText('CalcloseText'));
            assert.deepEqual(view.errors, []);
        });
    }
});
