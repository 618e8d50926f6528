#pragma once

#include "model/formfield.h"

#include <QString>
#include <QStringList>

#include <span>

class FormSettings;

// Turns one form field into its page text for one layout. Created per call by
// the factory and dropped right after, so nothing is cached between exports.
class TFormFieldGenerator
{
public:
    TFormFieldGenerator(const TFormField& field, const FormSettings& settings)
        : field(field), settings(settings)
    {
    }
    virtual ~TFormFieldGenerator() = default;
    TFormFieldGenerator(const TFormFieldGenerator&) = delete;
    TFormFieldGenerator& operator=(const TFormFieldGenerator&) = delete;

    virtual QString GetFieldHtml() const = 0;
    virtual QString GetCheckScript() const = 0;
    virtual QString GetCookieLoadScript() const { return {}; }
    virtual QString GetCookieSaveScript() const { return {}; }

    // The inputs carry class="field" (the page styles the fields).
    bool useFieldClass = false;
    // The id of the field's control, which its label names; the page sets it
    // where the field's name would clash with another id, else the name.
    QString controlId;
    // The ids of a checkbox list's entries, in their order, set likewise;
    // an entry without one takes its name.
    QStringList entryIds;

protected:
    const QString& Id() const { return controlId.isEmpty() ? field.name : controlId; }

    const TFormField& field;
    // The project's settings: the recipient scrambling of "admin" lists reads them.
    const FormSettings& settings;
};

// Layouts of the generated page, as the layout selector numbers them.
enum PageLayout : int
{
    LayoutStandard = 0,
    LayoutBootstrap = 1,
};

// A mandatory field's caption ends in a "*"; its control says so in words.
void AppendRequiredMark(QString& out, const TFormField& field);
// The rest of the tag that opens a group of buttons or boxes: its role, the
// caption `id` + "-caption" that names it, and whether an answer is required.
void AppendGroupNaming(QString& out, const TFormField& field, const QString& id, QStringView role);

// The field names a shop usually gives (lower case, without "_" and "-"),
// each with the autocomplete token its control gets; the help page lists them.
struct AutocompleteName
{
    QStringView name;
    QStringView token;
};
std::span<const AutocompleteName> AutocompleteNames();

// The autocomplete token for a field whose name a shop usually gives it
// ("email", "plz", "vorname", …), else empty.
QString AutocompleteToken(const QString& fieldName);

// The id of a radio group's button n, and of a multi-line box's character
// counter, made from the control's id.
QString RadioButtonId(const QString& groupId, qsizetype n);
QString CounterId(const QString& boxId);
// Every id the page gives a field's parts besides its control's `id`: its
// radio buttons', its character counter's. The page keeps them free as well.
QStringList DerivedControlIds(const TFormField& field, const QString& id);

// A user-interface text of the current language, looked up for every
// fragment so a changed lang.ini shows in the next export.
QString UiText(const QString& key);
