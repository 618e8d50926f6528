/*
 * Picks the generator that turns one form field into page text. A constant table holds one row per
 * field kind, in the order of the kind's code, with one creation function per layout;
 * CreateGenerator indexes the table by kind and switches on the layout. Each creation function
 * checks that the field really is of the class that kind's generators take, so a kind code that
 * does not fit the field yields null instead of a bad cast. The FieldHtml operations build a new
 * generator on every call from settings.ComboFormType and return empty text whenever none comes
 * back.
 */
#include "export/generatorfactory.h"

#include "export/bootstrapgenerators.h"
#include "export/standardgenerators.h"
#include "model/kindtable.h"
#include "project/formsettings.h"

namespace {

using MakeGenerator = std::unique_ptr<TFormFieldGenerator> (*)(const TFormField& field,
                                                               const FormSettings& settings);

// A generator only for a field of the class it renders: a kind code that
// does not fit the field gives none.
template <class Generator, class Field>
std::unique_ptr<TFormFieldGenerator> make(const TFormField& field, const FormSettings& settings)
{
    // dynamic_cast gives null when the field's actual class is neither Field nor derived from it;
    // the kind code alone does not settle this.
    const auto* typed = dynamic_cast<const Field*>(&field);
    if (!typed)
        return nullptr;
    return std::make_unique<Generator>(*typed, settings);
}

// One table entry: the kind it serves and a creation function per layout. They are plain function
// pointers so the whole table can be constexpr.
struct KindGenerators
{
    FieldKind kind;
    MakeGenerator standard;
    MakeGenerator bootstrap;
};

// Field is the class that both generators accept. That is how TCheckBoxField serves two kinds,
// each with its own pair of generators.
template <class Field, class Standard, class Bootstrap> constexpr KindGenerators row(FieldKind kind)
{
    return {kind, make<Standard, Field>, make<Bootstrap, Field>};
}

// The generators of each kind per layout: one row per kind, in the order of
// their codes.
constexpr KindGenerators generators[] = {
    row<TEinzField, TStandardSingleLine, TBootstrapSingleLine>(FieldKind::SingleLine),
    row<TPassField, TStandardPassword, TBootstrapPassword>(FieldKind::Password),
    row<TDropDownField, TStandardDropdown, TBootstrapDropdown>(FieldKind::DropDown),
    row<TCheckBoxField, TStandardCheckbox, TBootstrapCheckbox>(FieldKind::CheckBox),
    row<TRadioField, TStandardRadio, TBootstrapRadio>(FieldKind::Radio),
    row<TMehrzField, TStandardMultiLine, TBootstrapMultiLine>(FieldKind::MultiLine),
    row<TZwField, TStandardTexts, TBootstrapText>(FieldKind::IntermediateText),
    row<TCalField, TStandardCalendar, TBootstrapCalendar>(FieldKind::Calendar),
    row<TFileField, TStandardFileUpload, TBootstrapFileUpload>(FieldKind::File),
    row<TCheckBoxList, TStandardCheckboxList, TBootstrapCheckboxList>(FieldKind::CheckBoxList),
    row<TCheckBoxField, TStandardSimpleCheckbox, TBootstrapSimpleCheckbox>(
        FieldKind::CheckBoxListEntry),
};

// CreateGenerator uses the kind's number directly as the index into this table. A row out of place
// would pair a kind with another kind's generators, so the order is checked at compile time.
static_assert(OneRowPerKind(generators), "one row per field kind, in the order of their numbers");

} // namespace

std::unique_ptr<TFormFieldGenerator>
TFormFieldGeneratorFactory::CreateGenerator(FieldKind kind, int layout, const TFormField& field,
                                            const FormSettings& settings)
{
    // A kind cast from an out-of-range number gives null instead of reading past the table.
    if (int(kind) < 0 || int(kind) >= FieldKindCount)
        return nullptr;
    const KindGenerators& row = generators[size_t(kind)];
    // Any layout other than standard or bootstrap falls through to null, which the FieldHtml
    // operations turn into empty text.
    switch (layout) {
    case LayoutStandard:
        return row.standard(field, settings);
    case LayoutBootstrap:
        return row.bootstrap(field, settings);
    }
    return nullptr;
}

QString FieldHtml::GetFieldHtml(const TFormField& field, const FormSettings& settings,
                                bool useFieldClass)
{
    const auto generator = TFormFieldGeneratorFactory::CreateGenerator(
        field.kind(), settings.ComboFormType, field, settings);
    if (!generator)
        return {};
    // Only this operation sets the flag; the script operations leave the generator's own default.
    generator->useFieldClass = useFieldClass;
    return generator->GetFieldHtml();
}

QString FieldHtml::GetCheckScript(const TFormField& field, const FormSettings& settings)
{
    const auto generator = TFormFieldGeneratorFactory::CreateGenerator(
        field.kind(), settings.ComboFormType, field, settings);
    return generator ? generator->GetCheckScript() : QString();
}

QString FieldHtml::GetCookieLoadScript(const TFormField& field, const FormSettings& settings)
{
    const auto generator = TFormFieldGeneratorFactory::CreateGenerator(
        field.kind(), settings.ComboFormType, field, settings);
    return generator ? generator->GetCookieLoadScript() : QString();
}

QString FieldHtml::GetCookieSaveScript(const TFormField& field, const FormSettings& settings)
{
    const auto generator = TFormFieldGeneratorFactory::CreateGenerator(
        field.kind(), settings.ComboFormType, field, settings);
    return generator ? generator->GetCookieSaveScript() : QString();
}

QString FieldHtml::GetCounterScript(const TMehrzField& field)
{
    // The standard script serves every layout.
    return TStandardMultiLine::CounterScript(field);
}
