#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The key byte with which scrambled page values are combined. It must equal
// the key of the site's form-mailer script, so it is a setting: key
// `ScrambleKey` in section `FormMailer` of "formmailer.ini" in the
// configuration directory, decimal or with a 0x prefix.
constexpr quint8 DefaultScrambleKey = 0x5A;

// The configured key; the default when the file, the key or a valid value
// (0..255) is missing.
quint8 ScrambleKey();

// The key as configured, the default when the file or the key is missing;
// nothing when the file cannot be read or the key is no number from 0 to
// 255. `value` gets the text found.
std::optional<quint8> ConfiguredScrambleKey(QString* value = nullptr);
