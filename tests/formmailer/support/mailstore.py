"""Keeps a captured mail as JSON the tests can read: the headers, the plain
and HTML bodies decoded, the attachments, and the envelope recipients."""

import base64
import email
import email.policy
import json
import os
import tempfile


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


def store(folder: str, raw: bytes, envelope_to=None) -> None:
    """Written under a temporary name and renamed, so a reader never sees half a mail."""
    handle, path = tempfile.mkstemp(dir=folder, prefix='.incoming-')
    with os.fdopen(handle, 'w', encoding='utf-8') as out:
        json.dump({'raw': raw.decode('utf-8', 'replace'), **describe(raw, envelope_to)}, out)
    os.rename(path, path.replace('.incoming-', 'mail-') + '.json')
