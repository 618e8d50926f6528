"""Reads captured mails for the tests: the headers, the plain and HTML bodies
decoded, the attachments and, from the SMTP sink, the envelope recipients.
Run with a folder, it prints that folder's mails as JSON."""

import base64
import email
import email.policy
import json
import os
import sys
import tempfile

ENVELOPE = 'X-Sink-Envelope-To'


def lines(text: str) -> str:
    """Mail travels with CR LF; the tests compare with LF."""
    return text.replace('\r\n', '\n')


def describe(raw: bytes, envelope_to=None) -> dict:
    message = email.message_from_bytes(raw, policy=email.policy.default)
    header = lambda name: str(message.get(name, ''))
    mail = {
        'from': header('From'),
        'to': header('To'),
        'cc': header('Cc'),
        'bcc': header('Bcc'),
        'reply_to': header('Reply-To'),
        'subject': header('Subject'),
        'envelope_to': envelope_to or [],
        'text': None,
        'html': None,
        'attachments': [],
        # Every header name, so a test sees one that was smuggled in.
        'header_names': [name.lower() for name in message.keys()],
    }
    for part in message.walk():
        if part.is_multipart():
            continue
        if part.get_content_disposition() == 'attachment':
            mail['attachments'].append({
                'filename': part.get_filename(),
                'content': base64.b64encode(part.get_payload(decode=True)).decode('ascii'),
            })
        elif part.get_content_type() == 'text/plain' and mail['text'] is None:
            mail['text'] = lines(part.get_content())
        elif part.get_content_type() == 'text/html' and mail['html'] is None:
            mail['html'] = lines(part.get_content())
    return mail


def keep(folder: str, raw: bytes, envelope_to) -> None:
    """The SMTP sink's mail, with its envelope recipients in a first header."""
    handle, path = tempfile.mkstemp(dir=folder, prefix='.incoming-')
    with os.fdopen(handle, 'wb') as out:
        out.write(f'{ENVELOPE}: {", ".join(envelope_to)}\r\n'.encode() + raw)
    os.rename(path, os.path.join(folder, 'mail-' + path.rsplit('-', 1)[1] + '.eml'))


def read_folder(folder: str) -> list:
    """Every kept mail of the folder, oldest first."""
    names = [name for name in os.listdir(folder) if name.startswith('mail-') and name.endswith('.eml')]
    paths = sorted((os.path.join(folder, name) for name in names), key=os.path.getmtime)
    mails = []
    for path in paths:
        with open(path, 'rb') as source:
            raw = source.read()
        envelope = None
        if raw.startswith(ENVELOPE.encode() + b':'):
            first, raw = raw.split(b'\r\n', 1)
            envelope = [address.strip() for address in first.decode().split(':', 1)[1].split(',') if address.strip()]
        mails.append({'raw': raw.decode('utf-8', 'replace'), **describe(raw, envelope)})
    return mails


if __name__ == '__main__':
    json.dump(read_folder(sys.argv[1]), sys.stdout)
