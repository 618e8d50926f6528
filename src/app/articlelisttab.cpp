#include "app/articlelisttab.h"

#include "app/userinteraction.h"
#include "common/bestellhelper.h"
#include "model/article.h"
#include "project/orderformproject.h"
#include "project/templatelibrary.h"

#include <QMenu>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kTextPreviewLength = 40;

QString articleTypeLabel(int artikelTyp)
{
    switch (artikelTyp) {
    case ArtikelNormal:
        return u"Normaler Artikel"_s;
    case ArtikelFestpreis:
        return u"Festpreis Artikel"_s;
    case ArtikelAuswahl:
        return u"Auswahlfeld Artikel"_s;
    default:
        return QString();
    }
}

// A text row is named by its heading, or else by the start of its text.
QString textRowName(const TTextArticle& row)
{
    if (!row.heading.isEmpty())
        return row.heading;
    QString name = row.text.size() > kTextPreviewLength
                       ? row.text.left(kTextPreviewLength) + u" ..."_s
                       : row.text;
    // A list row shows one line.
    name.replace(u"\r\n"_s, u" "_s);
    name.replace(u'\n', u' ');
    return name;
}

} // namespace

TArticleListTab::TArticleListTab(OrderFormProject& project, QWidget* parent)
    : TListTab(project,
               {u"lvArtikel"_s,
                u"Artikel"_s,
                {{u"Artikelnr."_s, 123},
                 {u"Name"_s, 308},
                 {u"Preis"_s, 123},
                 {u"Mwst."_s, 92},
                 {u"Artikeltyp"_s, 205}},
                u"cboVorlagenArtikel"_s,
                u"sbVorlageArtikel"_s,
                u"mnuArtikelVorlage"_s,
                u"Als Vorlage speichern"_s},
               parent)
{
    connect(NewMenu()->addAction(u"Neuer Artikel"_s), &QAction::triggered, this,
            &TArticleListTab::newArticle);
    connect(NewMenu()->addAction(u"Zwischentext"_s), &QAction::triggered, this,
            &TArticleListTab::newTextRow);
    RefreshList();
}

int TArticleListTab::entryCount() const
{
    return int(m_project.articles.size());
}

QStringList TArticleListTab::rowTexts(int row) const
{
    const TArticleEntry& entry = *m_project.articles[size_t(row)];
    if (entry.isTextRow()) {
        return {u"-------"_s, textRowName(static_cast<const TTextArticle&>(entry)),
                u"-----------"_s, u"-----------"_s, u"Zwischentext"_s};
    }
    const auto& article = static_cast<const TArtikelField&>(entry);
    return {article.artikelNummer, article.name, BestellHelper::FormatFixed2(article.preis),
            BestellHelper::FloatToStr(article.mwst), articleTypeLabel(article.artikelTyp)};
}

// The article dialogs are not there yet; the views are rebuilt as after a
// cancelled dialog.
void TArticleListTab::newArticle()
{
    showNotAvailable(this);
    emit listChanged();
}

void TArticleListTab::newTextRow()
{
    showNotAvailable(this);
    emit listChanged();
}

void TArticleListTab::editEntry(int row)
{
    TArticleEntry& entry = *m_project.articles[size_t(row)];
    if (entry.isTextRow())
        editTextRow(static_cast<TTextArticle&>(entry));
    else
        editArticle(static_cast<TArtikelField&>(entry));
}

void TArticleListTab::editArticle(TArtikelField&)
{
    showNotAvailable(this);
}

void TArticleListTab::editTextRow(TTextArticle&)
{
    showNotAvailable(this);
}

void TArticleListTab::swapEntries(int first, int second)
{
    std::swap(m_project.articles[size_t(first)], m_project.articles[size_t(second)]);
}

void TArticleListTab::removeEntry(int row)
{
    m_project.articles.erase(m_project.articles.begin() + row);
}

QStringList TArticleListTab::templateNames() const
{
    return TArticleTemplateManager::GetNames();
}

bool TArticleListTab::appendTemplate(int position)
{
    auto entry = TArticleTemplateManager::CreateArticle(position);
    if (!entry)
        return false;
    m_project.articles.push_back(std::move(entry));
    return true;
}

bool TArticleListTab::storeTemplate(int row)
{
    // The library keeps articles only; a text row is not offered there.
    const TArticleEntry& entry = *m_project.articles[size_t(row)];
    if (entry.isTextRow())
        return false;
    TArticleTemplateManager::AddTemplate(static_cast<const TArtikelField&>(entry));
    return true;
}
