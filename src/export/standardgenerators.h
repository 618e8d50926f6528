#pragma once

#include "export/fieldgenerator.h"
#include "model/choicefields.h"
#include "model/textfields.h"

// The generators of the standard (table) layout. Each field kind is one table
// row; the check and cookie fragments are the same in the Bootstrap layout,
// whose generators ask a standard generator on the same field for them.

class TStandardSingleLine : public TFormFieldGenerator
{
public:
    TStandardSingleLine(const TEinzField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), single(field)
    {
    }

    QString GetFieldHtml() const override;
    // The condition follows `pflichttyp`.
    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

protected:
    // The row head and the input up to and including "> ".
    void AppendInput(QString& out) const;

    const TEinzField& single;
};

class TStandardCalendar : public TStandardSingleLine
{
public:
    TStandardCalendar(const TCalField& field, const FormSettings& settings)
        : TStandardSingleLine(field, settings), calendar(field)
    {
    }

    // The single-line input followed by the date picker script.
    QString GetFieldHtml() const override;
    // Only "not empty": the check type is ignored.
    QString GetCheckScript() const override;

protected:
    const TCalField& calendar;
};

class TStandardPassword : public TFormFieldGenerator
{
public:
    TStandardPassword(const TPassField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), password(field)
    {
    }

    QString GetFieldHtml() const override;
    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

protected:
    const TPassField& password;
};

class TStandardMultiLine : public TFormFieldGenerator
{
public:
    TStandardMultiLine(const TMehrzField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), memo(field)
    {
    }

    QString GetFieldHtml() const override;
    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

    // The character counter script; empty without a maximum length.
    QString GetCounterScript() const { return CounterScript(memo); }
    // The same without a generator: the script depends on the field alone,
    // and both layouts use it.
    static QString CounterScript(const TMehrzField& field);

protected:
    const TMehrzField& memo;
};

class TStandardCheckbox : public TFormFieldGenerator
{
public:
    TStandardCheckbox(const TCheckBoxField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), checkbox(field)
    {
    }

    QString GetFieldHtml() const override;
    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

protected:
    const TCheckBoxField& checkbox;
};

// One box of a checkbox list: no row of its own, the label behind the box.
class TStandardSimpleCheckbox : public TStandardCheckbox
{
public:
    using TStandardCheckbox::TStandardCheckbox;

    QString GetFieldHtml() const override;
};

class TStandardCheckboxList : public TFormFieldGenerator
{
public:
    TStandardCheckboxList(const TCheckBoxList& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), list(field)
    {
    }

    QString GetFieldHtml() const override;
    // The group check when the list is mandatory, then the checks of the
    // mandatory entries.
    QString GetCheckScript() const override;
    // The fragments of the entries that keep their value in a cookie.
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

protected:
    // One fragment of every entry whose flag is set, in list order.
    QString EntryFragments(bool TFormField::*flag,
                           QString (TStandardSimpleCheckbox::*fragment)() const) const;

    const TCheckBoxList& list;
};

class TStandardRadio : public TFormFieldGenerator
{
public:
    TStandardRadio(const TRadioField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), radio(field)
    {
    }

    QString GetFieldHtml() const override;
    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

protected:
    const TRadioField& radio;
};

class TStandardDropdown : public TFormFieldGenerator
{
public:
    TStandardDropdown(const TDropDownField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), dropdown(field)
    {
    }

    QString GetFieldHtml() const override;
    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

    // An entry of `felder`: the text shown, and for an entry made of a text
    // and a value the value sent, scrambled in a recipient list. A plain
    // entry has a null value and shows and sends its whole text. Both are
    // ready for the page (HtmlTools::AttributeText).
    struct Option
    {
        QString text;
        QString value;
    };
    QList<Option> Options() const;

protected:
    const TDropDownField& dropdown;
};

class TStandardFileUpload : public TFormFieldGenerator
{
public:
    TStandardFileUpload(const TFileField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings), upload(field)
    {
    }

    QString GetFieldHtml() const override;
    QString GetCheckScript() const override;

protected:
    const TFileField& upload;
};

class TStandardTexts : public TFormFieldGenerator
{
public:
    TStandardTexts(const TZwField& field, const FormSettings& settings)
        : TFormFieldGenerator(field, settings)
    {
    }

    QString GetFieldHtml() const override;
    // Nothing to check.
    QString GetCheckScript() const override { return {}; }
};
