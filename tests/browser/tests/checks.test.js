// The checks of mandatory single-line fields when the customer sends the form.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, langText, LAYOUTS, pageSuite } from '../support/harness.js';

const suite = pageSuite();

// checks.ovx: one mandatory field per check type.
const validValues = { kundenname: 'Erika Mustermann', email: 'erika@example.com', personen: '2,5', plz: '12345' };

// A field's own message, or the standard one; a number field that is filled
// but holds no number says so.
function expectedMessage(field, typed = '') {
    if (field.meldung) return field.meldung;
    if (field.name === 'personen' && typed.trim() !== '')
        return langText('txtCheckNumber').replace('%1', field.beschriftung);
    return `${langText('txtCalender3')} ${field.beschriftung} ${langText('txtCalender4')}`;
}

async function fill(page, values) {
    for (const [name, value] of Object.entries(values)) await enter(page, name, value);
}

const failures = [
    { check: 'something entered', field: 'kundenname', typed: '' },
    { check: 'something entered', field: 'kundenname', typed: '   ' },
    { check: 'e-mail', field: 'email', typed: 'erika@' },
    { check: 'e-mail', field: 'email', typed: 'erika.example.com' },
    { check: 'number', field: 'personen', typed: 'zwei' },
    { check: 'number', field: 'personen', typed: '' },
    { check: 'minimum length', field: 'plz', typed: '1234' },
];

// The e-mail check takes what the browser's own e-mail input takes.
const addresses = [
    { address: 'a.b+shop@example.co.uk', valid: true },
    { address: 'anna@example.photography', valid: true },
    { address: "o'brien@sub-domain.example.ie", valid: true },
    { address: 'BÜRO@example.com', valid: false },
    { address: 'erika@localhost', valid: true },
    { address: 'erika.example.com', valid: false },
    { address: '@example.com', valid: false },
    { address: 'erika@', valid: false },
    { address: 'erika@.example.com', valid: false },
    { address: 'erika@example..com', valid: false },
    { address: 'erika@-example.com', valid: false },
    { address: 'erika mustermann@example.com', valid: false },
];

for (const layout of LAYOUTS) {
    for (const encoding of ['utf-8', 'windows-1252']) {
        test(`${layout} page in ${encoding}: the e-mail check agrees with the browser's e-mail input`, async () => {
            // A refused address leaves the page as it is; a sent one needs it anew.
            let view;
            for (const { address, valid } of addresses) {
                view ??= await suite.open('checks.ovx', { encoding }, { layout });
                const browserTakes = await view.page.evaluate((text) => {
                    const input = document.createElement('input');
                    input.type = 'email';
                    input.value = text;
                    return input.checkValidity();
                }, address);
                assert.equal(browserTakes, valid, `the browser on ${address}`);
                await fill(view.page, { ...validValues, email: address });
                if (valid) {
                    const posted = (await suite.send(view)).fields(encoding);
                    assert.equal(posted.get('email'), address);
                    assert.deepEqual(view.dialogs, [], address);
                    assert.deepEqual(view.errors, []);
                    view = undefined;
                } else {
                    await view.page.click('input[name="submit"]');
                    const field = view.project.fields.find((candidate) => candidate.name === 'email');
                    assert.deepEqual(view.dialogs.splice(0), [expectedMessage(field)], address);
                    assert.deepEqual(view.errors, []);
                }
            }
        });
    }

    describe(`${layout} page: a mandatory field that fails its check blocks the send`, () => {
        for (const { check, field: name, typed } of failures) {
            test(`${check}: ${name} = "${typed}"`, async () => {
                const view = await suite.open('checks.ovx', {}, { layout });
                const field = view.project.fields.find((candidate) => candidate.name === name);
                const earlier = suite.recorder.submissions.length;
                await fill(view.page, { ...validValues, [name]: typed });

                await view.page.click('input[name="submit"]');
                assert.deepEqual(view.dialogs, [expectedMessage(field, typed)]);
                assert.equal(await view.page.evaluate(() => document.activeElement.name), name);

                // Nothing went out: the only form the mailer receives is the
                // corrected one.
                await enter(view.page, name, validValues[name]);
                const submission = await suite.send(view);
                assert.equal(submission.fields().get(name), validValues[name]);
                assert.deepEqual(suite.recorder.submissions.slice(earlier), [submission]);
                assert.deepEqual(view.errors, []);
            });
        }
    });

    test(`${layout} page: a fully filled form passes every check and is posted`, async () => {
        const view = await suite.open('checks.ovx', {}, { layout });
        await fill(view.page, { ...validValues, hinweis: 'Bitte vegetarisch' });
        const posted = (await suite.send(view)).fields();
        // The form has its own "email" field, so no hidden one may repeat it.
        for (const [name, value] of Object.entries({ ...validValues, hinweis: 'Bitte vegetarisch' }))
            assert.equal(posted.get(name), value, name);
        assert.deepEqual(view.dialogs, []);
        assert.deepEqual(view.errors, []);
    });
}
