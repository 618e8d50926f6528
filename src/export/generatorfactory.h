#pragma once

#include "export/fieldgenerator.h"

#include <memory>

class TMehrzField;

class TFormFieldGeneratorFactory
{
public:
    TFormFieldGeneratorFactory() = delete;
    // The generator of that kind for the layout; null for a layout that has
    // no generators, and for a field that is not of the class the kind's
    // generators render.
    static std::unique_ptr<TFormFieldGenerator> CreateGenerator(FieldKind kind, int layout,
                                                                const TFormField& field,
                                                                const FormSettings& settings);
};

// The page operations of the form fields, kept with the generators that make
// their text. Each asks a new generator of the field's kind for the layout of
// settings.ComboFormType; a layout without generators gives empty text.
class FieldHtml
{
public:
    FieldHtml() = delete;
    static QString GetFieldHtml(const TFormField& field, const FormSettings& settings,
                                bool useFieldClass);
    // The check run before the form is sent.
    static QString GetCheckScript(const TFormField& field, const FormSettings& settings);
    // Restore the value from a cookie, and remember it there.
    static QString GetCookieLoadScript(const TFormField& field, const FormSettings& settings);
    static QString GetCookieSaveScript(const TFormField& field, const FormSettings& settings);
    // The character counter script of a multi-line field, the same in every
    // layout; empty without a maximum length.
    static QString GetCounterScript(const TMehrzField& field);
};
