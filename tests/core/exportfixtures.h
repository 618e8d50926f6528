#pragma once

#include "model/article.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/formsettings.h"
#include "project/orderformproject.h"

#include <QMetaType>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

// Fields and projects that the tests of the two layouts' generators and
// pages build alike.

using FieldPtr = std::shared_ptr<const TFormField>;
Q_DECLARE_METATYPE(FieldPtr)

// Every line followed by CR LF, as the generators end their lines.
QString lines(std::initializer_list<QString> parts);

// Settings of the layout `layout` (LayoutStandard, LayoutBootstrap) and
// nothing else changed.
FormSettings layoutSettings(int layout, bool cryptAddr = false);

namespace FieldFixtures {

template <class Field> std::shared_ptr<Field> make(const std::function<void(Field&)>& setup)
{
    auto field = std::make_shared<Field>();
    setup(*field);
    return field;
}

// "termin", "Datum", default "heute", at least eight characters.
std::shared_ptr<TCalField> calendar(const QString& after = QStringLiteral("TT.MM.JJJJ"));
// "pw", "Kennwort", default "x".
std::shared_ptr<TPassField> password(bool asPlaceholder = false);
// "agb", "AGB", value "ja".
std::shared_ptr<TCheckBoxField> checkbox(const QString& meldung = {});
// An entry of a checkbox list.
std::unique_ptr<TCheckBoxFieldSimple> entry(const QString& name, const QString& label, bool pflicht,
                                            bool cookie);
// "liste", "Infos", with a text after it that no layout writes. Its two
// entries: "news" (mandatory, kept in a cookie) and "katalog" (neither,
// value "1").
std::shared_ptr<TCheckBoxList> checkboxList(bool pflicht, const QString& meldung = {},
                                            bool withEntries = true);
// "farbe", "Farbe", with a default no layout uses.
std::shared_ptr<TRadioField> radio(const QString& felder, bool singleline,
                                   const QString& after = QStringLiteral("(eine)"),
                                   const QString& meldung = {});
// "Auswahl", with a default no layout uses.
std::shared_ptr<TDropDownField> dropdown(const QString& name, const QString& groesse,
                                         const QString& felder, const QString& meldung = {});
// "datei", "Anhang", size 30.
std::shared_ptr<TFileField> fileUpload(const QString& after = QStringLiteral("(PDF)"));
// A row of markup, with a text after it that no layout writes.
std::shared_ptr<TZwField> text();

} // namespace FieldFixtures

// Empties the project and gives it the fixture template `fixture`, which
// puts every placeholder on a line "KEY=..." of its own, so each step's value
// can be read back by its key.
void useKeyedTemplate(OrderFormProject& project, const QString& fixture);
// The value of the line "KEY=..." in a page made with such a template, up to
// the next key; "<missing>" without that key.
QString keyedValue(const QString& page, const QString& key);

// The page of the layout (LayoutStandard, LayoutBootstrap) with its form
// number, drawn anew for every page, written as "FORMID".
QString PageWithoutFormId(const OrderFormProject& project, int layout);

// A field of the project named `name`, appended to its fields.
template <typename T> T& addField(OrderFormProject& project, const QString& name)
{
    auto field = std::make_unique<T>();
    field->name = name;
    T& ref = *field;
    project.fields.push_back(std::move(field));
    return ref;
}
// An article of the project, appended to its articles.
TArtikelField& addArticle(OrderFormProject& project, const QString& name, double preis);
