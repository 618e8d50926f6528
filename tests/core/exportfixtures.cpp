/*
 * Builds test data shared by the generator and page tests of both layouts. Each FieldFixtures
 * builder fills one field type through make() with fixed names and labels, varying only what its
 * parameters choose. useKeyedTemplate and keyedValue work as a pair: the first installs a template
 * that writes each placeholder on its own "KEY=" line, and the second reads one value back from
 * the generated page. PageWithoutFormId makes whole pages comparable by masking the form number
 * drawn anew for each page.
 */
#include "exportfixtures.h"

#include "testsupport.h"

#include "export/bootstrapexport.h"
#include "export/fieldgenerator.h"
#include "export/genhtml.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString lines(std::initializer_list<QString> parts)
{
    QString text;
    // Every part gets CR LF, the last one too: lines({"a", "b"}) is "a\r\nb\r\n".
    for (const QString& part : parts)
        text += part + u"\r\n"_s;
    return text;
}

FormSettings layoutSettings(int layout, bool cryptAddr)
{
    FormSettings settings;
    settings.ComboFormType = layout;
    settings.cbCryptAddr = cryptAddr;
    return settings;
}

namespace FieldFixtures {

std::shared_ptr<TCalField> calendar(const QString& after)
{
    return make<TCalField>([=](TCalField& f) {
        f.name = u"termin"_s;
        f.beschriftung = u"Datum"_s;
        f.beschriftungnach = after;
        f.vorgabewert = u"heute"_s;
        f.groesse = u"10"_s;
        f.maxLaenge = u"10"_s;
        f.pflichttyp = RequiredMinLength;
        f.mindestLaenge = 8;
        f.StartYear = 2024;
        f.EndYear = 2030;
    });
}

std::shared_ptr<TPassField> password(bool asPlaceholder)
{
    return make<TPassField>([=](TPassField& f) {
        f.name = u"pw"_s;
        f.beschriftung = u"Kennwort"_s;
        f.beschriftungnach = u"geheim"_s;
        f.vorgabewert = u"x"_s;
        f.vorgabeloeschen = asPlaceholder;
        f.groesse = u"12"_s;
        f.maxLaenge = u"20"_s;
    });
}

std::shared_ptr<TCheckBoxField> checkbox(const QString& meldung)
{
    return make<TCheckBoxField>([=](TCheckBoxField& f) {
        f.name = u"agb"_s;
        f.beschriftung = u"AGB"_s;
        f.beschriftungnach = u"gelesen"_s;
        f.vorgabewert = u"ja"_s;
        f.meldung = meldung;
    });
}

std::unique_ptr<TCheckBoxFieldSimple> entry(const QString& name, const QString& label, bool pflicht,
                                            bool cookie)
{
    auto f = std::make_unique<TCheckBoxFieldSimple>();
    f->name = name;
    f->beschriftung = label;
    f->pflicht = pflicht;
    f->Cookie = cookie;
    return f;
}

std::shared_ptr<TCheckBoxList> checkboxList(bool pflicht, const QString& meldung, bool withEntries)
{
    return make<TCheckBoxList>([=](TCheckBoxList& f) {
        f.name = u"liste"_s;
        f.beschriftung = u"Infos"_s;
        f.beschriftungnach = u"nie geschrieben"_s;
        f.pflicht = pflicht;
        f.meldung = meldung;
        if (withEntries) {
            f.items.push_back(entry(u"news"_s, u"Newsletter"_s, true, true));
            f.items.push_back(entry(u"katalog"_s, u"Katalog"_s, false, false));
            // back() is "katalog", just pushed, so only that entry gets the value "1".
            f.items.back()->vorgabewert = u"1"_s;
        }
    });
}

std::shared_ptr<TRadioField> radio(const QString& felder, bool singleline, const QString& after,
                                   const QString& meldung)
{
    return make<TRadioField>([=](TRadioField& f) {
        f.name = u"farbe"_s;
        f.beschriftung = u"Farbe"_s;
        f.beschriftungnach = after;
        f.vorgabewert = u"unbenutzt"_s;
        f.felder = felder;
        f.singleline = singleline;
        f.meldung = meldung;
    });
}

std::shared_ptr<TDropDownField> dropdown(const QString& name, const QString& groesse,
                                         const QString& felder, const QString& meldung)
{
    return make<TDropDownField>([=](TDropDownField& f) {
        f.name = name;
        f.beschriftung = u"Auswahl"_s;
        f.beschriftungnach = u"danach"_s;
        f.vorgabewert = u"unbenutzt"_s;
        f.groesse = groesse;
        f.felder = felder;
        f.meldung = meldung;
    });
}

std::shared_ptr<TFileField> fileUpload(const QString& after)
{
    return make<TFileField>([=](TFileField& f) {
        f.name = u"datei"_s;
        f.beschriftung = u"Anhang"_s;
        f.beschriftungnach = after;
        f.groesse = u"30"_s;
    });
}

std::shared_ptr<TZwField> text()
{
    return make<TZwField>([](TZwField& f) {
        f.name = u"zw"_s;
        f.beschriftung = u"<b>Lieferung</b>"_s;
        f.beschriftungnach = u"nie geschrieben"_s;
    });
}

} // namespace FieldFixtures

void useKeyedTemplate(OrderFormProject& project, const QString& fixture)
{
    // The project is reset and emptied first, so the template is its only content.
    project.settings.Reset();
    project.fields.clear();
    project.articles.clear();
    // LF is turned into CR LF so the fixture's line ends match what the generators write.
    project.settings.HtmlTemplate =
        QString::fromUtf8(readFile(fixturePath(fixture))).replace(u"\n"_s, u"\r\n"_s);
}

QString keyedValue(const QString& page, const QString& key)
{
    const QString start = key + u'=';
    // A key matches only at the page start or right after CR LF, so looking up "ID" does not hit a
    // line "FORMID=".
    const qsizetype from = page.startsWith(start) ? 0 : page.indexOf(u"\r\n"_s + start);
    if (from < 0)
        return u"<missing>"_s;
    // from points at the key or at the CR LF before it; the first '=' after it ends the key.
    const qsizetype valueStart = page.indexOf(u'=', from) + 1;
    static const QRegularExpression nextKey(u"\r\n[A-Z0-9]+="_s);
    const QRegularExpressionMatch next = nextKey.match(page, valueStart);
    // The value runs up to the next line of an upper-case key, so inner line breaks stay in it. At
    // the end of the page the last two characters, taken as the final CR LF, are dropped. For
    // "A=1\r\nB=2\r\n", "A" gives mid(2, 1) = "1", and "B" gives valueStart 7 and end 10 - 2 = 8,
    // so "2".
    return page.mid(valueStart,
                    (next.hasMatch() ? next.capturedStart() : page.size() - 2) - valueStart);
}

TArtikelField& addArticle(OrderFormProject& project, const QString& name, double preis)
{
    auto article = std::make_unique<TArtikelField>();
    article->name = name;
    article->preis = preis;
    TArtikelField& ref = *article;
    project.articles.push_back(std::move(article));
    // The reference stays valid after the move, since only the unique_ptr moves and the article
    // stays where it is.
    return ref;
}

QString PageWithoutFormId(const OrderFormProject& project, int layout)
{
    // Seven digits do not turn up elsewhere in a page by chance; a number of
    // one or two digits would.
    for (;;) {
        std::unique_ptr<TCodeExport> exporter;
        if (layout == LayoutBootstrap)
            exporter = std::make_unique<TBootstrapExport>(project);
        else
            exporter = std::make_unique<TGenHTML>(project);
        QString page = exporter->GenerateHtml();
        if (exporter->FormId.size() == 7)
            return page.replace(exporter->FormId, u"FORMID"_s);
    }
}
