// What the form-mailer receives when the customer sends an order: the order
// inputs, the fields and the settings, scrambled values decoded with the key.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { enter, LAYOUTS, pageSuite, valueOf } from '../support/harness.js';
import { placeOrder } from '../support/order.js';
import { DEFAULT_KEY, unscrambleText } from '../support/scramble.js';

const suite = pageSuite();

const order = { quantities: { 0: 3, 1: 2 }, choices: { '1_2': 1, '2_0': 1, '3_0': 1 }, ticked: [3] };

// The value a recipient entry of a dropdown sends: "label|address".
function recipient(field, index) {
    return field.felder.split('#')[index].split('|')[1];
}

async function sendOrder(view) {
    const { page } = view;
    await placeOrder(page, order);
    await enter(page, 'b_opt1_0', 'Für Oma');
    await page.locator('[name="b_opt1_1"]').selectOption({ index: 1 });
    await enter(page, 'kundenname', 'Erika Mustermann');
    await page.locator('[name="admin2"]').selectOption({ index: 1 });
    // The figures the page shows; the post must carry these.
    const names = [...view.project.articles.map((article) => `b_ges${article.index}`), 'b_gesamt', 'b_mwst'];
    const shown = new Map(await Promise.all(names.map(async (name) => [name, await valueOf(page, name)])));
    const submission = await suite.send(view);
    submission.shown = shown;
    return submission;
}

for (const layout of LAYOUTS) {
    describe(`${layout} page: the posted order`, () => {
        test('carries every article, its options and the totals', async () => {
            const view = await suite.open('shop.ovx', {}, { layout });
            const { project } = view;
            const submission = await sendOrder(view);
            const posted = submission.fields();
            const figures = submission.shown;

            for (const article of project.articles) {
                const n = article.index;
                assert.equal(posted.get(`b_name${n}`), article.name);
                assert.equal(posted.get(`b_preis${n}`), String(article.preis));
                assert.equal(posted.get(`b_mwst${n}`), String(article.mwst));
                assert.equal(posted.get(`b_bestnr${n}`), article.artikelNummer);
                assert.equal(posted.get(`b_opt_count${n}`), String(article.options.length));
                assert.equal(posted.get(`b_ges${n}`), figures.get(`b_ges${n}`));
                article.options.forEach((option, j) => {
                    assert.equal(posted.get(`b_opt_type${n}_${j}`), option.typ);
                    assert.equal(posted.get(`b_optname${n}_${j}`), option.beschriftung);
                    if (option.typ === 'Price') {
                        const entry = option.elements[order.choices[`${n}_${j}`]];
                        assert.equal(posted.get(`b_opt${n}_${j}`), `${entry.name}#${entry.preis.toFixed(2)}`);
                    }
                });
            }
            // Normal articles send the typed quantity, the fixed-price article a
            // hidden 1, the ticked checkbox article its value 1.
            const quantities = ['b_anz0', 'b_anz1', 'b_anz2', 'b_anz3'].map((name) => posted.get(name));
            assert.deepEqual(quantities, ['3', '2', '1', '1']);
            assert.equal(posted.get('b_opt1_0'), 'Für Oma');
            assert.equal(posted.get('b_opt1_1'), project.articles[1].options[1].defaultWert.split('#')[1]);
            assert.equal(posted.get('b_count'), String(project.articles.length));
            assert.equal(posted.get('b_gesamt'), figures.get('b_gesamt'));
            assert.equal(posted.get('b_mwst'), figures.get('b_mwst'));
            assert.deepEqual(view.errors, []);
        });

        test('carries the fields and the form-mailer settings', async () => {
            const view = await suite.open('shop.ovx', {}, { layout });
            const { settings, fields } = view.project;
            const submission = await sendOrder(view);
            const posted = submission.fields();

            assert.equal(submission.path, new URL(settings.cboFormMailer).pathname);
            assert.equal(posted.get('kundenname'), 'Erika Mustermann');
            assert.equal(unscrambleText(posted.get('admin2')), recipient(fields[1], 1));
            // No field is named "email": the first recipient stands in for it.
            assert.equal(posted.get('email'), settings.edtEMail);
            assert.equal(posted.get('ReturnToSender'), '-1');

            assert.equal(posted.get('settings_cryptmail'), '1');
            assert.equal(unscrambleText(posted.get('settings_admin')), settings.edtEMail);
            assert.equal(unscrambleText(posted.get('settings_admin1')), settings.edtEMail1);
            assert.equal(unscrambleText(posted.get('settings_admin2')), settings.edtEMail2);
            assert.equal(unscrambleText(posted.get('settings_tax')), settings.tax);
            assert.equal(unscrambleText(posted.get('settings_captcha')), 'false');
            assert.equal(
                unscrambleText(posted.get('settings_mailtext'), DEFAULT_KEY, 'windows-1252'),
                settings.memoMailtext.replace(/\r?\n/g, '#br#'),
            );
            assert.equal(posted.get('settings_subject'), settings.edtBetreff);
            assert.equal(posted.get('settings_thanks'), settings.edtDanke);
            assert.equal(posted.get('settings_target'), settings.cboTarget);
            assert.equal(posted.get('settings_encoding'), settings.encoding);
            assert.equal(posted.get('settings_currency'), settings.edtWaehrung);
            assert.equal(posted.get('settings_mailformat'), settings.cboMailFormat);
            assert.equal(posted.get('settings_ip'), '0');
            assert.match(posted.get('settings_formid'), /^(0|[1-9]\d{0,6})$/);
            assert.deepEqual(view.errors, []);
        });

        test('carries the recipients as typed when they are not to be scrambled', async () => {
            const view = await suite.open('shop.ovx', { cbCryptAddr: '0' }, { layout });
            const { settings, fields } = view.project;
            const posted = (await sendOrder(view)).fields();

            assert.equal(posted.get('settings_cryptmail'), '0');
            assert.equal(posted.get('settings_admin'), settings.edtEMail);
            assert.equal(posted.get('settings_admin1'), settings.edtEMail1);
            assert.equal(posted.get('settings_admin2'), settings.edtEMail2);
            assert.equal(posted.get('admin2'), recipient(fields[1], 1));
            assert.deepEqual(view.errors, []);
        });

        test('is scrambled with the key of formmailer.ini', async () => {
            const key = 0x21;
            const scrambleKey = `0x${key.toString(16)}`;
            const view = await suite.open('shop.ovx', { tax: 'netto' }, { layout, scrambleKey });
            const { settings, fields } = view.project;
            const posted = (await sendOrder(view)).fields();

            assert.equal(unscrambleText(posted.get('settings_tax'), key), settings.tax);
            assert.equal(unscrambleText(posted.get('settings_captcha'), key), 'false');
            assert.equal(unscrambleText(posted.get('settings_admin'), key), settings.edtEMail);
            assert.equal(unscrambleText(posted.get('admin2'), key), recipient(fields[1], 1));
            assert.deepEqual(view.errors, []);
        });

        test('carries the addresses of the error pages that are set', async () => {
            const pages = {
                IPErrorPage: 'https://www.example.com/gesperrt.html',
                CaptchaErrorPage: 'https://www.example.com/code.html',
            };
            const view = await suite.open('shop.ovx', pages, { layout });
            const posted = (await sendOrder(view)).fields();

            const base64 = (text) => Buffer.from(text).toString('base64');
            assert.equal(posted.get('settings_error_iplock'), base64(pages.IPErrorPage));
            assert.equal(posted.get('settings_error_captcha'), base64(pages.CaptchaErrorPage));
            assert.deepEqual(posted.getAll('settings_error_fileerror'), []);
            assert.deepEqual(view.errors, []);
        });
    });
}
