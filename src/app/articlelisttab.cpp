/*
 * Implements the "Artikel" list tab on top of ListTab, feeding the table from m_project.articles,
 * where each entry is either an article (TArtikelField) or a text row (TTextArticle), told apart
 * by isTextRow(). A new entry is filled in a dialog first and only on OK becomes an undoable
 * insert at the end of the list. An edit copies the entry before its dialog runs and yields an
 * EditEntryCommand only when the entry's stored XML differs afterwards. Removing, moving and
 * inserting from templates are handed to the generic command templates and the template manager.
 * The article dialog is created once and reused, so each use attaches an article and detaches it
 * again.
 */
#include "app/articlelisttab.h"

#include "app/undocommands.h"

#include "dialogs/dialogvalues.h"
#include "dialogs/formarticletext.h"
#include "dialogs/frmartikel.h"
#include "dialogs/frmeditartikeloption.h"
#include "model/article.h"
#include "model/elements.h"
#include "project/orderformproject.h"
#include "project/templatelibrary.h"

#include <QMenu>
#include <QScopeGuard>

#include <sstream>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kTextPreviewLength = 40;

// Maps the article type to its column text; an unknown type gives an empty cell.
QString articleTypeLabel(int artikelTyp)
{
    switch (artikelTyp) {
    case ArticleNormal:
        return u"Normaler Artikel"_s;
    case ArticleFixedPrice:
        return u"Festpreisartikel"_s;
    case ArticleChoice:
        return u"Auswahlartikel"_s;
    default:
        return QString();
    }
}

// A text row is named by its heading, or else by the start of its text.
QString textRowName(const TTextArticle& row)
{
    if (!row.heading.isEmpty())
        return row.heading;
    // Example: a 55-character text with no heading shows its first 40 characters followed by "
    // ...", while a 30-character text shows whole.
    QString name = row.text.size() > kTextPreviewLength
                       ? row.text.left(kTextPreviewLength) + u" ..."_s
                       : row.text;
    // A list row shows one line.
    name.replace(u"\r\n"_s, u" "_s);
    // The pair \r\n is replaced before the lone \n, so "a\r\nb" becomes "a b" with no stray
    // carriage return.
    name.replace(u'\n', u' ');
    return name;
}

// An article or text row as a step names it.
QString entryLabel(const ArticleEntry& entry)
{
    if (entry.isTextRow()) {
        const QString name = textRowName(static_cast<const TTextArticle&>(entry));
        // An unnamed entry falls back to its kind alone, so the undo text never shows empty
        // quotes.
        return name.isEmpty() ? u"Zwischentext"_s : u"Zwischentext „%1“"_s.arg(name);
    }
    const QString& name = static_cast<const TArtikelField&>(entry).name;
    return name.isEmpty() ? u"Artikel"_s : u"Artikel „%1“"_s.arg(name);
}

// The entry as its file stores it: "OK" without a change is no step.
std::string storedForm(const ArticleEntry& entry)
{
    // Either kind is written into a throwaway document; comparing the saved text of two entries
    // tells whether an edit changed anything that is stored.
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("article");
    if (entry.isTextRow())
        static_cast<const TTextArticle&>(entry).SaveToXml(element);
    else
        WriteArticleElement(element, static_cast<const TArtikelField&>(entry));
    std::ostringstream text;
    document.save(text);
    return text.str();
}

} // namespace

// The description handed to ListTab names the list and its template controls and gives the five
// columns with their starting widths; rowTexts must return one text per column in this order.
ArticleListTab::ArticleListTab(OrderFormProject& project, QWidget* parent)
    : ListTab(project,
               {u"lvArtikel"_s,
                u"Artikel"_s,
                {{u"Artikelnr."_s, 123},
                 {u"Name"_s, 308},
                 {u"Preis"_s, 123},
                 {u"MwSt."_s, 92},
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
    // Fills the table from the project as it stands when the tab is built.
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
        // Text rows put dashes in the columns that mean nothing for them, still returning five
        // texts to match the five columns.
        return {u"-------"_s, textRowName(static_cast<const TTextArticle&>(entry)),
                u"-----------"_s, u"-----------"_s, u"Zwischentext"_s};
    }
    const auto& article = static_cast<const TArtikelField&>(entry);
    return {article.artikelNummer, article.name, LocalePriceText(article.preis),
            LocaleNumberText(article.mwst), articleTypeLabel(article.artikelTyp)};
}

TfrmArtikel& ArticleListTab::articleDialog()
{
    // Both dialogs are children of the tab, so Qt deletes them with it; the option dialog is
    // created first because the article dialog takes it by reference.
    if (!m_articleDialog) {
        m_optionDialog = new TfrmEditArtikelOption(this);
        m_articleDialog = new TfrmArtikel(*m_optionDialog, this);
    }
    return *m_articleDialog;
}

void ArticleListTab::newArticle()
{
    TfrmArtikel& dialog = articleDialog();
    auto article = std::make_unique<TArtikelField>();
    // The reused dialog is reset to the project's default tax choice before the new article is
    // attached.
    dialog.ResetControls(m_project.settings.cboStandardMwst);
    dialog.SetArticle(article.get());
    {
        // The dialog keeps no reference to an article that is freed on Cancel.
        const auto release = qScopeGuard([&dialog] { dialog.SetArticle(nullptr); });
        // On Cancel the unused article is freed by its unique_ptr when the function returns, and
        // the guard has already detached it from the dialog.
        if (dialog.exec() != QDialog::Accepted) {
            changedSelecting(-1);
            return;
        }
        // The controls are written into the article while it is still attached; the guard detaches
        // it only when this block ends.
        dialog.SaveToObject();
    }
    // Only an accepted article becomes an undo step.
    push(appendStep(std::move(article), u"anlegen"_s));
}

void ArticleListTab::newTextRow()
{
    auto row = std::make_unique<TTextArticle>();
    {
        // The text-row dialog is built per use and edits *row directly; it is destroyed at the end
        // of the block, before the row is moved into the command.
        TFormArticleText dialog(*row, this);
        if (dialog.exec() != QDialog::Accepted) {
            changedSelecting(-1);
            return;
        }
        dialog.SaveToObject();
    }
    push(appendStep(std::move(row), u"anlegen"_s));
}

QUndoCommand* ArticleListTab::appendStep(std::unique_ptr<ArticleEntry> entry, const QString& verb)
{
    // Example: a new article named Tee gives the step text "Artikel „Tee“ anlegen".
    const QString text = entryLabel(*entry) + u" "_s + verb;
    ArticleList entries;
    entries.push_back(std::move(entry));
    // The insert position is entryCount(), the current end of the list, so a new or template entry
    // always becomes the last row.
    return EntriesCommand<ArticleEntry>::Insert(*this, m_project.articles, {entryCount()},
                                                std::move(entries), text);
}

QUndoCommand* ArticleListTab::editCommand(int row)
{
    ArticleEntry& entry = *m_project.articles[size_t(row)];
    // The copy is taken before the dialog writes into the live entry; the command keeps it as the
    // state that undo restores.
    std::unique_ptr<ArticleEntry> before = CopyArticleEntry(entry);
    const bool accepted = entry.isTextRow() ? editTextRow(static_cast<TTextArticle&>(entry))
                                            : editArticle(static_cast<TArtikelField&>(entry));
    // Cancel leaves the entry untouched, since SaveToObject runs only on OK; OK with an unchanged
    // stored form also gives nullptr, so no empty step enters the undo history.
    if (!accepted || storedForm(*before) == storedForm(entry))
        return nullptr;
    return new EditEntryCommand<ArticleEntry>(*this, m_project.articles, row, std::move(before),
                                              entryLabel(entry) + u" ändern"_s);
}

bool ArticleListTab::editArticle(TArtikelField& article)
{
    TfrmArtikel& dialog = articleDialog();
    dialog.SetArticle(&article);
    const auto release = qScopeGuard([&dialog] { dialog.SetArticle(nullptr); });
    // The guard above detaches the article on every return path, Cancel included.
    dialog.LoadFromObject();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.SaveToObject();
    return true;
}

bool ArticleListTab::editTextRow(TTextArticle& row)
{
    TFormArticleText dialog(row, this);
    dialog.LoadFromObject();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.SaveToObject();
    return true;
}

QString ArticleListTab::entryName(int row) const
{
    return entryLabel(*m_project.articles[size_t(row)]);
}

QString ArticleListTab::entriesName(int count) const
{
    // Text rows are counted with the articles: "3 Artikel".
    return u"%1 Artikel"_s.arg(count);
}

QUndoCommand* ArticleListTab::removeCommand(const QList<int>& rows, const QString& text)
{
    return EntriesCommand<ArticleEntry>::Remove(*this, m_project.articles, rows, text);
}

QUndoCommand* ArticleListTab::moveCommand(const QList<int>& rows, int step, const QString& text)
{
    return new MoveEntriesCommand<ArticleEntry>(*this, m_project.articles, rows, step, text);
}

QStringList ArticleListTab::templateNames(QString& problem) const
{
    return TArticleTemplateManager::GetNames(&problem);
}

QUndoCommand* ArticleListTab::templateCommand(int position, QString& problem)
{
    // A failed lookup returns null and leaves its reason in problem for the caller.
    auto entry = TArticleTemplateManager::CreateArticle(position, &problem);
    if (!entry)
        return nullptr;
    return appendStep(std::move(entry), u"aus Vorlage einfügen"_s);
}

bool ArticleListTab::storeTemplate(int row)
{
    // The library keeps articles only; a text row is not offered there.
    const ArticleEntry& entry = *m_project.articles[size_t(row)];
    // Returning false tells the caller that nothing was stored.
    if (entry.isTextRow())
        return false;
    TArticleTemplateManager::AddTemplate(static_cast<const TArtikelField&>(entry));
    return true;
}
