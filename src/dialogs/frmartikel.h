#pragma once

#include "model/options.h"

#include <QDialog>

#include <memory>

class QMenu;
class TArtikelField;
class TfrmEditArtikelOption;

namespace Ui {
class TfrmArtikel;
}

// The article dialog. Kept for the whole run and handed the article before
// each use. The article's own values change only on OK (SaveToObject), but
// the option commands change its option list at once: each option change is
// confirmed in its own dialog and stays, even when the article dialog is then
// cancelled.
class TfrmArtikel : public QDialog
{
    Q_OBJECT

public:
    // The option dialog edits input and selection options; it is not owned
    // and must exist while this dialog is in use.
    explicit TfrmArtikel(TfrmEditArtikelOption& optionDialog, QWidget* parent = nullptr);
    ~TfrmArtikel() override;

    // The article being edited, not owned; null between uses.
    void SetArticle(TArtikelField* article);
    TArtikelField* Article() const { return m_article; }

    // The values of a new article, with an empty option list and the
    // project's standard VAT rate.
    void ResetControls(const QString& vatRate = QStringLiteral("19"));
    // Loading and storing need an article.
    void LoadFromObject();
    // Only after the checks on OK have passed.
    void SaveToObject();

    // "Eingabefeld", "Auswahlfeld", "Auswahlfeld mit Preis", shown by "Neu".
    QMenu* OptionMenu() const { return m_optionMenu; }

public slots:
    // Closes only when the price and the VAT rate read as numbers and the
    // name is not empty; each failed check shows its message, in that order.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void newOption(OptionKind kind);
    void editOption();
    void deleteOption();
    // Rebuilds the option list from the article and selects the row, if any.
    void refreshOptionList(int selectRow = -1);
    int selectedOption() const;

    std::unique_ptr<Ui::TfrmArtikel> ui;
    TfrmEditArtikelOption& m_optionDialog;
    QMenu* m_optionMenu;
    TArtikelField* m_article = nullptr;
};
