// Reverses the scrambling of page values: Base64, then every byte combined by
// exclusive-or with the key byte the form-mailer shares with the program.

import { decode } from './charset.js';

export const DEFAULT_KEY = 0x5a;

function unscramble(text, key = DEFAULT_KEY) {
    if (!/^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/.test(text))
        throw new Error(`not standard Base64: ${text}`);
    return Buffer.from(Buffer.from(text, 'base64').map((byte) => byte ^ key));
}

export function unscrambleText(text, key = DEFAULT_KEY, charset = 'utf-8') {
    return decode(unscramble(text, key), charset);
}
