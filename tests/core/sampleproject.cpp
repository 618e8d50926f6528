/*
 * Builds the sample project that round-trip tests write and read back. sampleField takes the
 * catalogue's filled field of one kind and gives it its own name, caption and flags, varied by
 * index. makeArticle builds an article with three options whose values also vary by index.
 * FillSampleProject clears the project's fields and articles first, so calling it twice gives the
 * same project rather than a doubled one. It then appends fieldCount fields and articleCount
 * articles in index order, with a text row after each tenth article.
 */
#include "sampleproject.h"

#include "fieldcatalogue.h"

#include "model/choicefields.h"
#include "model/textfields.h"

using namespace Qt::StringLiterals;

namespace {

// The catalogue's kinds in turn, each with its own names and with texts
// that need care on the way to the file and back.
std::unique_ptr<TFormField> sampleField(int i)
{
    // Ten kinds, so i % 10 walks through them in turn: field 0 is single-line, field 9
    // intermediate text, and field 10 single-line again.
    static const FieldKind kinds[] = {FieldKind::SingleLine,     FieldKind::Calendar,   FieldKind::MultiLine,
                                      FieldKind::Password,     FieldKind::CheckBox,
                                      FieldKind::CheckBoxList, FieldKind::Radio,
                                      FieldKind::DropDown, FieldKind::File,  FieldKind::IntermediateText};
    const QString n = QString::number(i);
    std::unique_ptr<TFormField> field = filledField(kinds[i % 10]);
    // The else-if chain stops at the first cast that succeeds, so a field gets at most one of
    // these adjustments. For example, i = 1 is the calendar and ends at 2030 + 1 = 2031.
    if (auto* calendar = dynamic_cast<TCalField*>(field.get())) {
        calendar->EndYear = 2030 + i % 7;
    } else if (auto* line = dynamic_cast<TEinzField*>(field.get())) {
        line->vorgabewert = u"Vorgabe "_s + n;
        // pflichttyp runs -1, 0, 1, 2 as i % 4 goes 0 to 3. Field 10, a single-line field, gets 10
        // % 4 - 1 = 1.
        line->pflichttyp = i % 4 - 1;
    } else if (auto* memo = dynamic_cast<TMehrzField*>(field.get())) {
        // A CRLF line break plus markup and an entity, which the writer must escape and the reader
        // must restore.
        memo->vorgabewert = u"Zeile 1\r\nZeile 2 <b>&amp;</b>"_s;
    } else if (auto* list = dynamic_cast<TCheckBoxList*>(field.get())) {
        for (size_t k = 0; k < list->items.size(); ++k) {
            TCheckBoxFieldSimple& item = *list->items[k];
            // Entries are named cb<i>_<k>, so field 5's three entries are cb5_0, cb5_1 and cb5_2.
            // Only the second one is mandatory.
            item.name = u"cb"_s + n + u'_' + QString::number(k);
            item.beschriftung = u"Möglichkeit "_s + QString::number(k);
            item.pflicht = k == 1;
        }
    } else if (auto* radio = dynamic_cast<TRadioField*>(field.get())) {
        // Entries with a leading blank, an empty entry between two separators, and a separator
        // inside quotes.
        radio->felder = u"Herr#Frau# Divers##\"a#b\""_s;
    }
    // The common properties are set after the kind-specific ones, so they replace the catalogue's
    // name, caption, mandatory flag, message and cookie for every kind.
    field->name = u"feld"_s + n;
    field->beschriftung = u"Beschriftung Ä "_s + n;
    // Only fields 0, 3, 6 and so on keep a text after the caption. The others get an empty one, so
    // both states reach the writer.
    field->beschriftungnach = i % 3 ? QString() : u"nach"_s;
    field->pflicht = i % 2 == 0;
    // A message with quotes only when i is divisible by 5. Field 0, for example, gets one and is
    // also mandatory and kept in a cookie.
    field->meldung = i % 5 ? QString() : u"Bitte \"ausfüllen\""_s;
    field->Cookie = i % 3 == 0;
    return field;
}

std::unique_ptr<TArtikelField> makeArticle(int i)
{
    // The price grows by 0.25 per index, so article 4 costs 9.99 + 1.0 = 10.99. VAT is 7 for every
    // third article and 19 otherwise, and artikelTyp cycles 0, 1, 2.
    const QString n = QString::number(i);
    auto article = std::make_unique<TArtikelField>();
    article->artikelNummer = u"A-"_s + n;
    article->name = u"Artikel Größe "_s + n;
    article->beschreibung = u"Erste Zeile\r\nzweite <i>Zeile</i> €"_s;
    article->preis = 9.99 + i * 0.25;
    article->mwst = i % 3 == 0 ? 7 : 19;
    article->artikelTyp = i % 3;
    // Odd articles get a link and label and set their options side by side. Even ones get neither.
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
    // Clearing both lists first makes the result depend only on the two counts.
    project.fields.clear();
    project.articles.clear();
    for (int i = 0; i < fieldCount; ++i)
        project.fields.push_back(sampleField(i));
    for (int i = 0; i < articleCount; ++i) {
        project.articles.push_back(makeArticle(i));
        // Text rows follow articles 9, 19, 29 and so on, headed "Abschnitt 0", "Abschnitt 1" and
        // onwards. An articleCount of 25 therefore gives 27 entries.
        if (i % 10 == 9) {
            auto row = std::make_unique<TTextArticle>();
            row->heading = u"Abschnitt "_s + QString::number(i / 10);
            row->text = u"Text mit\r\nzwei Zeilen"_s;
            project.articles.push_back(std::move(row));
        }
    }
}
