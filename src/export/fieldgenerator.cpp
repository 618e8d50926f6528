/*
 * Helpers shared by the layout generators. They look up interface texts, map common field names to
 * autocomplete tokens, derive the ids of a field's extra controls, and append the required marker
 * or group-naming attributes to a tag being built. The only state is the language file path, fixed
 * on first use, and the static token table, so the functions can be called in any order.
 */
#include "export/fieldgenerator.h"

#include "common/htmltools.h"
#include "common/platform.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/langtext.h"
#include "project/programsettings.h"

using namespace Qt::StringLiterals;

QString UiText(const QString& key)
{
    // The program directory stays where it is for the whole run; finding it
    // anew would cost more than the lookup itself, which happens for every
    // mandatory field of an export.
    static const QString langFile = TZqPlatform::GetProgramFile(u"lang.ini"_s);
    // The language is read from the settings on every call, so a language switch shows in the next
    // lookup. Only the file path is fixed after the first call.
    return GetLangTextFrom(langFile, TProgramSettings::GetInstance().GetLanguage(), key);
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
    // The array becomes a span over all its entries. The views point at string literals with
    // static storage, so the span stays valid after the return.
    return tokens;
}

QString RadioButtonId(const QString& groupId, qsizetype n)
{
    // This is plain concatenation without a separator: group "farbe" and button 2 give "farbe2".
    return groupId + QString::number(n);
}

QString CounterId(const QString& boxId)
{
    // A fixed prefix goes before the box id: box "notiz" gives "anzeige_notiz".
    return u"anzeige_"_s + boxId;
}

QStringList DerivedControlIds(const TFormField& field, const QString& id)
{
    QStringList derived;
    // Only radio groups, and multi-line boxes with zeichenAnzeige set, produce extra ids. Every
    // other kind returns an empty list.
    if (field.kind() == FieldKind::Radio) {
        // The button count is the number of items SplitItems finds in felder split at "#". The ids
        // run from 0 to count − 1, the same numbering RadioButtonId gets from the generators.
        const qsizetype buttons =
            HtmlTools::SplitItems(static_cast<const TRadioField&>(field).felder, u'#').size();
        for (qsizetype n = 0; n < buttons; ++n)
            derived.append(RadioButtonId(id, n));
    } else if (field.kind() == FieldKind::MultiLine &&
               static_cast<const TMehrzField&>(field).zeichenAnzeige) {
        derived.append(CounterId(id));
    }
    return derived;
}

QString AutocompleteToken(const QString& fieldName)
{
    // "_" and "-" in a name and its case do not matter.
    QString key = fieldName.toLower();
    // Normalizing before comparison: "Post-Code" becomes "postcode", and "E_Mail" becomes "email",
    // which maps to the token "email".
    key.remove(u'_');
    key.remove(u'-');
    // This is a linear scan with exact equality only, so "emailadresse" matches nothing and yields
    // an empty string.
    for (const auto& [name, token] : AutocompleteNames())
        if (key == name)
            return token.toString();
    return {};
}

void AppendRequiredMark(QString& out, const TFormField& field)
{
    // The star is aria-hidden so screen readers skip it. Only fields with pflicht set get it.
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
    // aria-required is added only for the role "radiogroup". Any other role, such as "group", gets
    // no required attribute here even for a mandatory field.
    if (field.pflicht && role == u"radiogroup")
        out += u" aria-required=\"true\"";
    // The opening tag is closed here, so callers must append every other attribute before calling
    // this.
    out += u">\r\n";
}
