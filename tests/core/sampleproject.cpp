#include "sampleproject.h"

#include "model/choicefields.h"
#include "model/textfields.h"

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TFormField> makeField(int i)
{
    const QString n = QString::number(i);
    std::unique_ptr<TFormField> field;
    switch (i % 10) {
    case 0: {
        auto f = std::make_unique<TEinzField>();
        f->vorgabewert = u"Vorgabe "_s + n;
        f->groesse = u"15"_s;
        f->maxLaenge = u"40"_s;
        f->vorgabeloeschen = true;
        f->pflichttyp = i % 4 - 1;
        f->mindestLaenge = 3;
        field = std::move(f);
        break;
    }
    case 1: {
        auto f = std::make_unique<TCalField>();
        f->groesse = u"10"_s;
        f->StartYear = 2020;
        f->EndYear = 2030 + i % 7;
        field = std::move(f);
        break;
    }
    case 2: {
        auto f = std::make_unique<TMehrzField>();
        f->vorgabewert = u"Zeile 1\r\nZeile 2 <b>&amp;</b>"_s;
        f->maxLaenge = u"500"_s;
        f->hoehe = u"5"_s;
        f->breite = u"40"_s;
        f->zeichenAnzeige = true;
        f->zeichenAnzeigeText = u"Zeichen übrig"_s;
        field = std::move(f);
        break;
    }
    case 3: {
        auto f = std::make_unique<TPassField>();
        f->groesse = u"12"_s;
        f->maxLaenge = u"20"_s;
        field = std::move(f);
        break;
    }
    case 4: {
        auto f = std::make_unique<TCheckBoxField>();
        f->vorgabewert = u"ja"_s;
        field = std::move(f);
        break;
    }
    case 5: {
        auto f = std::make_unique<TCheckBoxList>();
        for (int k = 0; k < 3; ++k) {
            auto item = std::make_unique<TCheckBoxFieldSimple>();
            item->name = u"cb"_s + n + u'_' + QString::number(k);
            item->beschriftung = u"Möglichkeit "_s + QString::number(k);
            item->pflicht = k == 1;
            f->items.push_back(std::move(item));
        }
        field = std::move(f);
        break;
    }
    case 6: {
        auto f = std::make_unique<TRadioField>();
        f->felder = u"Herr#Frau# Divers##\"a#b\""_s;
        f->singleline = true;
        field = std::move(f);
        break;
    }
    case 7: {
        auto f = std::make_unique<TDropDownField>();
        f->groesse = u"1"_s;
        f->felder = u"Rot|r#Grün|g#Blau|b"_s;
        field = std::move(f);
        break;
    }
    case 8: {
        auto f = std::make_unique<TFileField>();
        f->groesse = u"30"_s;
        field = std::move(f);
        break;
    }
    default: {
        auto f = std::make_unique<TZwField>();
        field = std::move(f);
        break;
    }
    }
    field->name = u"feld"_s + n;
    field->beschriftung = u"Beschriftung Ä "_s + n;
    field->beschriftungnach = i % 3 ? QString() : u"nach"_s;
    field->pflicht = i % 2 == 0;
    field->meldung = i % 5 ? QString() : u"Bitte \"ausfüllen\""_s;
    field->Cookie = i % 3 == 0;
    return field;
}

std::unique_ptr<TArtikelField> makeArticle(int i)
{
    const QString n = QString::number(i);
    auto article = std::make_unique<TArtikelField>();
    article->artikelNummer = u"A-"_s + n;
    article->name = u"Artikel Größe "_s + n;
    article->beschreibung = u"Erste Zeile\r\nzweite <i>Zeile</i> €"_s;
    article->preis = 9.99 + i * 0.25;
    article->mwst = i % 3 == 0 ? 7 : 19;
    article->artikelTyp = i % 3;
    article->link = i % 2 ? u"https://www.example.com/p/"_s + n : QString();
    article->linklabel = i % 2 ? u"Details"_s : QString();
    article->optionenNebeneinander = i % 2 == 1;

    auto input = std::make_unique<TInputOption>();
    input->beschriftung = u"Gravur"_s;
    input->defaultWert = u"Ihr Text"_s;
    article->Options.push_back(std::move(input));

    auto select = std::make_unique<TSelectOption>();
    select->beschriftung = u"Farbe"_s;
    select->defaultWert = u"rot#grün#blau"_s;
    article->Options.push_back(std::move(select));

    auto price = std::make_unique<TSelectPriceOption>();
    price->beschriftung = u"Ausführung"_s;
    for (int k = 0; k < 5; ++k)
        price->elements.push_back({u"Stufe "_s + QString::number(k), k * 1.5});
    article->Options.push_back(std::move(price));
    return article;
}

} // namespace

void FillSampleProject(OrderFormProject& project, int articleCount, int fieldCount)
{
    project.fields.clear();
    project.articles.clear();
    for (int i = 0; i < fieldCount; ++i)
        project.fields.push_back(makeField(i));
    for (int i = 0; i < articleCount; ++i) {
        project.articles.push_back(makeArticle(i));
        if (i % 10 == 9) {
            auto row = std::make_unique<TTextArticle>();
            row->heading = u"Abschnitt "_s + QString::number(i / 10);
            row->text = u"Text mit\r\nzwei Zeilen"_s;
            project.articles.push_back(std::move(row));
        }
    }
}
