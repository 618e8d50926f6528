#pragma once

#include <QList>
#include <QString>

class OrderFormProject;

// What the check before publishing finds. It reads the project, the page
// template and the page the export makes, and never talks to the user: the
// desktop lists the findings, the command-line tool prints them.

enum class FindingSeverity
{
    Error,   // the page will not work
    Warning, // the page works but looks or reads wrong
};

// Where the user repairs a finding.
struct FindingPlace
{
    enum Kind
    {
        None,    // outside the project (the configuration)
        Article, // `index` in the article list, text rows counted
        Field,   // `index` in the field list
        Setting, // `key` of FormSettings
    };
    Kind kind = None;
    int index = -1;
    QString key;

    static FindingPlace field(int index) { return {Field, index, {}}; }
    static FindingPlace article(int index) { return {Article, index, {}}; }
    static FindingPlace setting(const QString& key) { return {Setting, -1, key}; }

    bool operator==(const FindingPlace&) const = default;
};

struct Finding
{
    FindingSeverity severity = FindingSeverity::Error;
    // One German sentence naming the value.
    QString message;
    FindingPlace place;
    // What to do about it; empty where nothing general can be said.
    QString fix;
};

class PublishCheck
{
public:
    PublishCheck() = delete;

    // Every finding for the page of that layout (0 standard, 1 Bootstrap),
    // errors first, each group in the order of the project.
    // `packageDir` is the folder the project's form-mailer package was last
    // written to, if known: a package made from another state of the
    // project is reported.
    static QList<Finding> Run(const OrderFormProject& project, int layout,
                              const QString& packageDir = {});

    static bool HasErrors(const QList<Finding>& findings);
    // "Fehler" or "Warnung", the place and the message, then the fix.
    static QString FormatLine(const OrderFormProject& project, const Finding& finding);
    // "Feld 3 „email“", "Artikel 2 „Espresso“", "Einstellung edtEMail";
    // empty for no place.
    static QString PlaceText(const OrderFormProject& project, const FindingPlace& place);

    // More radio buttons than this read better as a dropdown.
    static constexpr int MaxRadioChoices = 10;
    // PHP's default max_input_vars: more inputs a page should not post.
    static constexpr int MaxPostedInputs = 1000;
};
