// The helpers the browser tests stand on: the recording server reads both
// form encodings in both page encodings, and a fixture's settings are changed
// where the project reader looks for them.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { tmpdir } from 'node:os';

import { readProjectText, withSettings } from '../support/ovx.js';
import { startRecorder, THANK_YOU } from '../support/recorder.js';

describe('the recording server', () => {
    let recorder;
    before(async () => {
        recorder = await startRecorder(tmpdir());
    });
    after(() => recorder.close());

    // Names are given as the bytes of the header, one character per byte.
    const multipart = (parts) =>
        Buffer.concat([
            ...parts.map(([name, value]) =>
                Buffer.concat([
                    Buffer.from(`--XyZ\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n`, 'latin1'),
                    value,
                    Buffer.from('\r\n'),
                ]),
            ),
            Buffer.from('--XyZ--\r\n'),
        ]);

    const forms = [
        {
            title: 'url-encoded from a windows-1252 page',
            charset: 'windows-1252',
            type: 'application/x-www-form-urlencoded',
            body: Buffer.from('artikel=K%E4se+%80&leer=&zitat=%84S%FC%DFe%93+%96+ja', 'latin1'),
            expected: [['artikel', 'Käse €'], ['leer', ''], ['zitat', '„Süße“ – ja']],
        },
        {
            title: 'url-encoded from a utf-8 page',
            charset: 'utf-8',
            type: 'application/x-www-form-urlencoded',
            body: Buffer.from('artikel=K%C3%A4se+%E2%82%AC&a%26b=1%3D1'),
            expected: [['artikel', 'Käse €'], ['a&b', '1=1']],
        },
        {
            title: 'multipart from a utf-8 page',
            charset: 'utf-8',
            type: 'multipart/form-data; boundary=XyZ',
            body: multipart([
                ['artikel', Buffer.from('Käse €')],
                ['zeilen', Buffer.from('eins\r\nzwei')],
                ['leer', Buffer.alloc(0)],
            ]),
            expected: [['artikel', 'Käse €'], ['zeilen', 'eins\r\nzwei'], ['leer', '']],
        },
        {
            title: 'multipart from a windows-1252 page',
            charset: 'windows-1252',
            type: 'multipart/form-data; boundary="XyZ"',
            body: multipart([['stra\xdfe', Buffer.from('Gr\xfc\xdfe \x80', 'latin1')]]),
            expected: [['straße', 'Grüße €']],
        },
    ];

    for (const { title, charset, type, body, expected } of forms) {
        test(title, async () => {
            const response = await fetch(recorder.formMailerUrl, {
                method: 'POST',
                headers: { 'Content-Type': type },
                body,
            });
            assert.match(await response.text(), new RegExp(THANK_YOU));
            const submission = recorder.submissions.at(-1);
            assert.equal(submission.path, new URL(recorder.formMailerUrl).pathname);
            assert.deepEqual(submission.fields(charset).pairs, expected);
        });
    }
});

describe('changing the settings of a fixture', () => {
    const project = `<?xml version="1.0" encoding="UTF-8"?>
<xml><FileInfo><Prog>Ordivo</Prog></FileInfo><FileContent>
<tax>brutto</tax><encoding/><ItemList><forms><name>a</name><typ>TCheckBoxList</typ><ItemList/></forms></ItemList>
<ArticleList/></FileContent></xml>`;

    const cases = [
        { title: 'replaces a setting with text', key: 'tax', value: 'netto' },
        { title: 'fills an empty setting', key: 'encoding', value: 'windows-1252' },
        { title: 'adds a missing setting in front of the fields', key: 'edtBetreff', value: 'Käse & <Brot>' },
    ];

    for (const { title, key, value } of cases) {
        test(title, () => {
            const changed = readProjectText(withSettings(project, { [key]: value }));
            assert.equal(changed.settings[key], value);
            assert.deepEqual(changed.fields, readProjectText(project).fields);
        });
    }
});
