#pragma once

#include <QtGlobal>

// The key byte with which scrambled page values are combined. It must equal
// the key of the site's form-mailer script, so it is a setting: key
// `ScrambleKey` in section `FormMailer` of "formmailer.ini" in the
// configuration directory (names in any letter case), decimal or with a 0x
// prefix.
constexpr quint8 DefaultScrambleKey = 0x5A;

// The configured key; the default when the file or the key is missing.
// EConvertError when the value is not a number from 0 to 255: guessing a key
// would make every scrambled value unreadable on the server. EInOutError
// when the file exists but cannot be read.
quint8 ScrambleKey();
