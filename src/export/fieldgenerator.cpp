#include "export/fieldgenerator.h"

#include "common/platform.h"
#include "export/bootstrapgenerators.h"
#include "export/standardgenerators.h"
#include "project/formsettings.h"
#include "project/langtext.h"
#include "project/programsettings.h"

using namespace Qt::StringLiterals;

namespace {

// The generator of the layout, only when the field is of the class the
// generators render: a kind code that does not fit the field gives none.
template <class Standard, class Bootstrap, class Field>
std::unique_ptr<TFormFieldGenerator> generatorFor(int layout, const TFormField& field,
                                                  const FormSettings& settings)
{
    const auto* typed = dynamic_cast<const Field*>(&field);
    if (!typed)
        return nullptr;
    if (layout == LayoutBootstrap)
        return std::make_unique<Bootstrap>(*typed, settings);
    return std::make_unique<Standard>(*typed, settings);
}

} // namespace

std::unique_ptr<TFormFieldGenerator>
TFormFieldGeneratorFactory::CreateGenerator(FieldKind kind, int layout, const TFormField& field,
                                            const FormSettings& settings)
{
    if (layout != LayoutStandard && layout != LayoutBootstrap)
        return nullptr;
    switch (kind) {
    case FieldKind::SingleLine:
        return generatorFor<TStandardSingleLine, TBootstrapSingleLine, TEinzField>(layout, field,
                                                                                   settings);
    case FieldKind::Password:
        return generatorFor<TStandardPassword, TBootstrapPassword, TPassField>(layout, field,
                                                                               settings);
    case FieldKind::DropDown:
        return generatorFor<TStandardDropdown, TBootstrapDropdown, TDropDownField>(layout, field,
                                                                                   settings);
    case FieldKind::CheckBox:
        return generatorFor<TStandardCheckbox, TBootstrapCheckbox, TCheckBoxField>(layout, field,
                                                                                   settings);
    case FieldKind::Radio:
        return generatorFor<TStandardRadio, TBootstrapRadio, TRadioField>(layout, field, settings);
    case FieldKind::MultiLine:
        return generatorFor<TStandardMultiLine, TBootstrapMultiLine, TMehrzField>(layout, field,
                                                                                  settings);
    case FieldKind::IntermediateText:
        return generatorFor<TStandardTexts, TBootstrapText, TZwField>(layout, field, settings);
    case FieldKind::Calendar:
        return generatorFor<TStandardCalendar, TBootstrapCalendar, TCalField>(layout, field,
                                                                              settings);
    case FieldKind::File:
        return generatorFor<TStandardFileUpload, TBootstrapFileUpload, TFileField>(layout, field,
                                                                                   settings);
    case FieldKind::CheckBoxList:
        return generatorFor<TStandardCheckboxList, TBootstrapCheckboxList, TCheckBoxList>(
            layout, field, settings);
    case FieldKind::CheckBoxListEntry:
        return generatorFor<TStandardSimpleCheckbox, TBootstrapSimpleCheckbox, TCheckBoxField>(
            layout, field, settings);
    }
    return nullptr;
}

QString UiText(const QString& key)
{
    // The program directory stays where it is for the whole run; finding it
    // anew would cost more than the lookup itself, which happens for every
    // mandatory field of an export.
    static const QString langFile = TZqPlatform::GetProgramFile(u"lang.ini"_s);
    return GetLangTextFrom(langFile, TProgramSettings::GetInstance().GetLanguage(), key);
}

QString FieldHtml::GetFieldHtml(const TFormField& field, const FormSettings& settings,
                                bool useFieldClass)
{
    const auto generator = TFormFieldGeneratorFactory::CreateGenerator(
        field.kind(), settings.ComboFormType, field, settings);
    if (!generator)
        return {};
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

std::span<const AutocompleteName> AutocompleteNames()
{
    // German and English spellings. A one-line box takes the street as the
    // address's first line.
    static const AutocompleteName tokens[] = {
        {u"name", u"name"},
        {u"fullname", u"name"},
        {u"vorname", u"given-name"},
        {u"firstname", u"given-name"},
        {u"givenname", u"given-name"},
        {u"nachname", u"family-name"},
        {u"familienname", u"family-name"},
        {u"lastname", u"family-name"},
        {u"surname", u"family-name"},
        {u"firma", u"organization"},
        {u"company", u"organization"},
        {u"email", u"email"},
        {u"mail", u"email"},
        {u"telefon", u"tel"},
        {u"tel", u"tel"},
        {u"phone", u"tel"},
        {u"telephone", u"tel"},
        {u"strasse", u"address-line1"},
        {u"straße", u"address-line1"},
        {u"street", u"address-line1"},
        {u"adresse", u"address-line1"},
        {u"address", u"address-line1"},
        {u"plz", u"postal-code"},
        {u"postleitzahl", u"postal-code"},
        {u"zip", u"postal-code"},
        {u"postcode", u"postal-code"},
        {u"ort", u"address-level2"},
        {u"stadt", u"address-level2"},
        {u"wohnort", u"address-level2"},
        {u"city", u"address-level2"},
        {u"land", u"country-name"},
        {u"country", u"country-name"},
    };
    return tokens;
}

QString AutocompleteToken(const QString& fieldName)
{
    // "_" and "-" in a name and its case do not matter.
    QString key = fieldName.toLower();
    key.remove(u'_');
    key.remove(u'-');
    for (const auto& [name, token] : AutocompleteNames())
        if (key == name)
            return token.toString();
    return {};
}

void AppendRequiredMark(QString& out, const TFormField& field)
{
    if (field.pflicht)
        out += u" <span class=\"ordivo-pflicht\" aria-hidden=\"true\">*</span>";
}

void AppendGroupNaming(QString& out, const TFormField& field, const QString& id, QStringView role)
{
    out += u" role=\"";
    out += role;
    out += u"\" aria-labelledby=\"";
    out += id;
    out += u"-caption\"";
    if (field.pflicht && role == u"radiogroup")
        out += u" aria-required=\"true\"";
    out += u">\r\n";
}
