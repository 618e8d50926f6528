#pragma once

#include <QString>
#include <QtGlobal>

class OrderFormProject;

// The form-mailer as an upload-ready folder: the shipped PHP script and its
// support files from the program directory's "formmailer/", and two files
// written from the project. "formmail-daten.php" holds what the page decides
// (whom the script may mail, where it may redirect, what the articles cost,
// the mail's texts) and is replaced by every export; "formmail-config.php"
// holds what the owner edits (transport, limits, secrets) and is replaced
// only when asked. The files' texts are made here; packagefolder.h writes
// the folder.

inline constexpr auto FormMailerConfigName = "formmail-config.php";
inline constexpr auto FormMailerDataName = "formmail-daten.php";
// Written into every package folder: a folder holding it may be written again.
inline constexpr auto FormMailerMarkerName = ".ordivo-formmailer";

// A PHP single-quoted string literal holding exactly the text.
QString PhpStringLiteral(const QString& text);

// 32 lowercase hex digits naming the generated data of the project: the page
// posts it, the data file holds it, so the form-mailer sees when page and
// package were made from different states of the project. EInOutError when
// the scramble key is not configured.
QString FormMailerFingerprint(const OrderFormProject& project);

// The data file's text. `postedInputs` is how many inputs the page posts at
// most (PostedInputCount of the page).
QString FormMailerData(const OrderFormProject& project, int postedInputs);

// The configuration file's text for a new package: the owner's defaults,
// fresh random secrets and the password hash ('' keeps the order book
// locked). `storeDir` is the name of the folder inside the package where the
// script keeps its data.
QString FormMailerConfig(const QString& storeDir, const QString& passwordHash);

// The hash of the order-book password as PHP's password_hash makes it
// (bcrypt, "$2y$"), so password_verify accepts it. EInOutError when the
// system cannot make one.
QString FormMailerPasswordHash(const QString& password);

// How many inputs the form of the page posts at most, counted as PHP counts
// them against max_input_vars: every named control that can be sent, a radio
// group once, one submit button, every option of a multiple selection; file
// inputs count against the upload limit instead.
int PostedInputCount(const QString& page);
