#pragma once

#include "export/fieldgenerator.h"
#include "model/choicefields.h"
#include "model/textfields.h"

#include <memory>

// The generators of the Bootstrap layout: every field is a grid row of a
// label column and a control column. Only the markup is their own; check and
// cookie fragments come from the standard generator of the same kind, so
// both layouts run the same scripts.
class TBootstrapGenerator : public TFormFieldGenerator
{
public:
    using TFormFieldGenerator::TFormFieldGenerator;

    QString GetCheckScript() const override;
    QString GetCookieLoadScript() const override;
    QString GetCookieSaveScript() const override;

    // "<p class="help-block">" with the after-text; empty without one.
    QString HelpBlock() const;

protected:
    // The standard generator of the same kind on the same field, asked for
    // the scripts and dropped right after.
    virtual std::unique_ptr<TFormFieldGenerator> StandardGenerator() const = 0;
};

class TBootstrapSingleLine : public TBootstrapGenerator
{
public:
    TBootstrapSingleLine(const TEinzField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), single(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TEinzField& single;
};

// A single-line row without maxLength; the page export adds the date picker.
class TBootstrapCalendar : public TBootstrapSingleLine
{
public:
    TBootstrapCalendar(const TCalField& field, const FormSettings& settings)
        : TBootstrapSingleLine(field, settings), calendar(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TCalField& calendar;
};

class TBootstrapPassword : public TBootstrapGenerator
{
public:
    TBootstrapPassword(const TPassField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), password(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TPassField& password;
};

// No counter box in this layout; the counter script is the standard one.
class TBootstrapMultiLine : public TBootstrapGenerator
{
public:
    TBootstrapMultiLine(const TMehrzField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), memo(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TMehrzField& memo;
};

class TBootstrapCheckbox : public TBootstrapGenerator
{
public:
    TBootstrapCheckbox(const TCheckBoxField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), checkbox(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TCheckBoxField& checkbox;
};

// One box of a checkbox list: the input and its label, no row.
class TBootstrapSimpleCheckbox : public TBootstrapCheckbox
{
public:
    using TBootstrapCheckbox::TBootstrapCheckbox;

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;
};

class TBootstrapCheckboxList : public TBootstrapGenerator
{
public:
    TBootstrapCheckboxList(const TCheckBoxList& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), list(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TCheckBoxList& list;
};

class TBootstrapRadio : public TBootstrapGenerator
{
public:
    TBootstrapRadio(const TRadioField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), radio(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TRadioField& radio;
};

class TBootstrapDropdown : public TBootstrapGenerator
{
public:
    TBootstrapDropdown(const TDropDownField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), dropdown(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TDropDownField& dropdown;
};

class TBootstrapFileUpload : public TBootstrapGenerator
{
public:
    TBootstrapFileUpload(const TFileField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), upload(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TFileField& upload;
};

class TBootstrapText : public TBootstrapGenerator
{
public:
    TBootstrapText(const TZwField& field, const FormSettings& settings)
        : TBootstrapGenerator(field, settings), text(field)
    {
    }

    QString GetFieldHtml() const override;

protected:
    std::unique_ptr<TFormFieldGenerator> StandardGenerator() const override;

    const TZwField& text;
};
