// Decodes bytes in the encodings a page can be written in. Node's own
// TextDecoder reads windows-1252 as ISO-8859-1, which turns the euro sign and
// the typographic quotes and dashes (0x80 to 0x9F) into control characters.

const windows1252High = [
    0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021,
    0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
    0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
    0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178,
];

export function decode(bytes, charset) {
    if (/^(windows-1252|cp1252|latin1|iso-8859-1)$/i.test(charset)) {
        return String.fromCodePoint(
            ...Array.from(bytes, (byte) => (byte >= 0x80 && byte < 0xa0 ? windows1252High[byte - 0x80] : byte)),
        );
    }
    return new TextDecoder(charset, { fatal: true }).decode(bytes);
}
