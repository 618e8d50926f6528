#pragma once

#include "app/listtab.h"

#include <memory>

class ArticleEntry;
class TArtikelField;
class TTextArticle;
class TfrmArtikel;
class TfrmEditArtikelOption;

// The tab "Artikel": the articles and text rows in table order, the commands
// on them and the article templates.
class ArticleListTab : public ListTab
{
    Q_OBJECT

public:
    explicit ArticleListTab(OrderFormProject& project, QWidget* parent = nullptr);

protected:
    int entryCount() const override;
    QStringList rowTexts(int row) const override;
    QString entryName(int row) const override;
    QString entriesName(int count) const override;
    QUndoCommand* editCommand(int row) override;
    QUndoCommand* removeCommand(const QList<int>& rows, const QString& text) override;
    QUndoCommand* moveCommand(const QList<int>& rows, int step, const QString& text) override;
    QStringList templateNames(QString& problem) const override;
    QUndoCommand* templateCommand(int position, QString& problem) override;
    bool storeTemplate(int row) override;

private:
    void newArticle();
    void newTextRow();
    // The step that appends the entry, named with `verb`.
    QUndoCommand* appendStep(std::unique_ptr<ArticleEntry> entry, const QString& verb);
    // True for "OK".
    bool editArticle(TArtikelField& article);
    bool editTextRow(TTextArticle& row);
    // The article dialog and its option dialog, created on first use and
    // kept for the rest of the run.
    TfrmArtikel& articleDialog();

    TfrmEditArtikelOption* m_optionDialog = nullptr;
    TfrmArtikel* m_articleDialog = nullptr;
};
