#pragma once

#include <QtGlobal>

// The key byte with which scrambled page values are combined. It must equal
// the key of the site's form-mailer script, so it is a setting: key
// `ScrambleKey` in section `FormMailer` of "formmailer.ini" in the
// configuration directory, decimal or with a 0x prefix.
constexpr quint8 DefaultScrambleKey = 0x5A;

// The configured key; the default when the file, the key or a valid value
// (0..255) is missing.
quint8 ScrambleKey();
