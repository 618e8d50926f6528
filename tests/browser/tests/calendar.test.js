// Picking a date with the date picker of a calendar field.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { pageSuite, valueOf } from '../support/harness.js';

const suite = pageSuite();

// The picker opens on the current month, so the clock is fixed: 10 March 2025.
const today = new Date(2025, 2, 10, 10, 0, 0);

const formats = [
    { format: 0, day: 7, expected: '07.03.2025' },
    { format: 1, day: 7, expected: '07-03-2025' },
    { format: 2, day: 7, expected: '03/07/2025' },
    { format: 3, day: 7, expected: '07/03/2025' },
    { format: 4, day: 7, expected: '2025-03-07' },
    { format: 4, day: 23, expected: '2025-03-23' },
];

describe('a day picked in the date picker', () => {
    for (const { format, day, expected } of formats) {
        test(`date format ${format}, day ${day}: ${expected}`, async () => {
            const view = await suite.open('calendar.ovx', { CalendarDesign_cboDateFormat: format }, {}, {
                beforeLoad: (page) => page.clock.setFixedTime(today),
            });
            await view.page.locator('td:has(> input[name="termin"]) .dyncal-button').click();
            await view.page.getByText(String(day), { exact: true }).filter({ visible: true }).click();
            assert.equal(await valueOf(view.page, 'termin'), expected);
            assert.deepEqual(view.errors, []);
        });
    }
});
