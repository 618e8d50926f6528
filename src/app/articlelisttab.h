#pragma once

#include "app/listtab.h"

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
    void editEntry(int row) override;
    void swapEntries(int first, int second) override;
    void removeEntry(int row) override;
    QStringList templateNames(QString& problem) const override;
    bool appendTemplate(int position, QString& problem) override;
    bool storeTemplate(int row) override;

private:
    void newArticle();
    void newTextRow();
    void editArticle(TArtikelField& article);
    void editTextRow(TTextArticle& row);
    // The article dialog and its option dialog, created on first use and
    // kept for the rest of the run.
    TfrmArtikel& articleDialog();

    TfrmEditArtikelOption* m_optionDialog = nullptr;
    TfrmArtikel* m_articleDialog = nullptr;
};
