#include "app/articlelisttab.h"

#include "dialogs/dialogvalues.h"
#include "dialogs/formarticletext.h"
#include "dialogs/frmartikel.h"
#include "dialogs/frmeditartikeloption.h"
#include "model/article.h"
#include "project/orderformproject.h"
#include "project/templatelibrary.h"

#include <QMenu>
#include <QScopeGuard>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kTextPreviewLength = 40;

QString articleTypeLabel(int artikelTyp)
{
    switch (artikelTyp) {
    case ArticleNormal:
        return u"Normaler Artikel"_s;
    case ArticleFixedPrice:
        return u"Festpreis Artikel"_s;
    case ArticleChoice:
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

ArticleListTab::ArticleListTab(OrderFormProject& project, QWidget* parent)
    : ListTab(project,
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
            &ArticleListTab::newArticle);
    connect(NewMenu()->addAction(u"Zwischentext"_s), &QAction::triggered, this,
            &ArticleListTab::newTextRow);
    RefreshList();
}

int ArticleListTab::entryCount() const
{
    return int(m_project.articles.size());
}

QStringList ArticleListTab::rowTexts(int row) const
{
    const ArticleEntry& entry = *m_project.articles[size_t(row)];
    if (entry.isTextRow()) {
        return {u"-------"_s, textRowName(static_cast<const TTextArticle&>(entry)),
                u"-----------"_s, u"-----------"_s, u"Zwischentext"_s};
    }
    const auto& article = static_cast<const TArtikelField&>(entry);
    return {article.artikelNummer, article.name, LocalePriceText(article.preis),
            LocaleNumberText(article.mwst), articleTypeLabel(article.artikelTyp)};
}

TfrmArtikel& ArticleListTab::articleDialog()
{
    if (!m_articleDialog) {
        m_optionDialog = new TfrmEditArtikelOption(this);
        m_articleDialog = new TfrmArtikel(*m_optionDialog, this);
    }
    return *m_articleDialog;
}

void ArticleListTab::newArticle()
{
    const int countBefore = entryCount();
    TfrmArtikel& dialog = articleDialog();
    auto article = std::make_unique<TArtikelField>();
    dialog.ResetControls(m_project.settings.cboStandardMwst);
    dialog.SetArticle(article.get());
    // The dialog keeps no reference to an article that is freed on Cancel.
    const auto release = qScopeGuard([&dialog] { dialog.SetArticle(nullptr); });
    if (dialog.exec() == QDialog::Accepted) {
        dialog.SaveToObject();
        m_project.articles.push_back(std::move(article));
    }
    changedAfterAppend(countBefore);
}

void ArticleListTab::newTextRow()
{
    const int countBefore = entryCount();
    auto row = std::make_unique<TTextArticle>();
    TFormArticleText dialog(*row, this);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.SaveToObject();
        m_project.articles.push_back(std::move(row));
    }
    changedAfterAppend(countBefore);
}

void ArticleListTab::editEntry(int row)
{
    ArticleEntry& entry = *m_project.articles[size_t(row)];
    if (entry.isTextRow())
        editTextRow(static_cast<TTextArticle&>(entry));
    else
        editArticle(static_cast<TArtikelField&>(entry));
}

void ArticleListTab::editArticle(TArtikelField& article)
{
    TfrmArtikel& dialog = articleDialog();
    dialog.SetArticle(&article);
    const auto release = qScopeGuard([&dialog] { dialog.SetArticle(nullptr); });
    dialog.LoadFromObject();
    if (dialog.exec() == QDialog::Accepted)
        dialog.SaveToObject();
}

void ArticleListTab::editTextRow(TTextArticle& row)
{
    TFormArticleText dialog(row, this);
    dialog.LoadFromObject();
    if (dialog.exec() == QDialog::Accepted)
        dialog.SaveToObject();
}

void ArticleListTab::swapEntries(int first, int second)
{
    std::swap(m_project.articles[size_t(first)], m_project.articles[size_t(second)]);
}

void ArticleListTab::removeEntry(int row)
{
    m_project.articles.erase(m_project.articles.begin() + row);
}

QStringList ArticleListTab::templateNames(QString& problem) const
{
    return TArticleTemplateManager::GetNames(&problem);
}

bool ArticleListTab::appendTemplate(int position, QString& problem)
{
    auto entry = TArticleTemplateManager::CreateArticle(position, &problem);
    if (!entry)
        return false;
    m_project.articles.push_back(std::move(entry));
    return true;
}

bool ArticleListTab::storeTemplate(int row)
{
    // The library keeps articles only; a text row is not offered there.
    const ArticleEntry& entry = *m_project.articles[size_t(row)];
    if (entry.isTextRow())
        return false;
    TArticleTemplateManager::AddTemplate(static_cast<const TArtikelField&>(entry));
    return true;
}
