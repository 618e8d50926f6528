/*
 * Edits one article (TArtikelField) and its list of options. SetArticle must come before
 * LoadFromObject and SaveToObject, which dereference m_article without a check. Adding, editing
 * and deleting options change m_article->Options at once, not through SaveToObject, so cancelling
 * the article dialog does not undo them. Input and select options use the shared
 * TfrmEditArtikelOption that the caller passes in and keeps. Price options use a TfrmPriceOption
 * created for each use. accept checks the price, the VAT rate and the name, and shows every
 * refusal before deciding.
 */
#include "dialogs/frmartikel.h"

#include "widgets/userinteraction.h"
#include "widgets/dialogkeys.h"
#include "dialogs/dialogvalues.h"
#include "dialogs/frmeditartikeloption.h"
#include "dialogs/frmpriceoption.h"
#include "model/article.h"

#include "ui_frmartikel.h"

#include <QKeyEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The column indices of the option table, used for the resize modes and setItem.
enum Column
{
    NameColumn,
    TypeColumn,
};

QString optionTypeLabel(OptionKind kind)
{
    switch (kind) {
    case OptionKind::Input:
        return u"Eingabefeld"_s;
    case OptionKind::Select:
        return u"Auswahlfeld"_s;
    case OptionKind::Price:
        return u"Auswahl/Preis"_s;
    }
    // Reached only for a value outside the enum; such an option shows an empty type.
    return QString();
}

} // namespace

TfrmArtikel::TfrmArtikel(TfrmEditArtikelOption& optionDialog, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmArtikel>()), m_optionDialog(optionDialog)
{
    ui->setupUi(this);
    EnterPressesFocusedButton(this);
    const QString linkHint = u"Hier können Sie ggf. einen Link auf weitere "
                             u"Produktinformationen setzen, lassen Sie das Feld \"Leer\", "
                             u"wenn Sie keinen Link wünschen."_s;
    // The label and the box carry the same tooltip, so hovering either explains the link.
    ui->edtLink->setToolTip(linkHint);
    ui->lblLink->setToolTip(linkHint);
    // Set in code: trimming of trailing blanks would take the blank that ends
    // each line out of the .ui file.
    ui->lblOptionenHilfe->setText(u"Mit den Artikeloptionen macht der Kunde \n"
                                  u"weitere Angaben zum Artikel, \n"
                                  u"z. B. Größe oder Farbe."_s);
    ui->lblMwstHinweis->setForegroundRole(QPalette::PlaceholderText);
    ui->lblBeschreibungHinweis->setForegroundRole(QPalette::PlaceholderText);
    // Each row is the font's height plus 8 pixels, for example 24 pixels with a 16-pixel font.
    ui->lstOptionen->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    ui->lstOptionen->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The name column takes all width the type column, sized to its contents, leaves over.
    ui->lstOptionen->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    ui->lstOptionen->horizontalHeader()->setSectionResizeMode(TypeColumn,
                                                              QHeaderView::ResizeToContents);
    // The filter catches the Delete key on the option table; see eventFilter.
    ui->lstOptionen->installEventFilter(this);

    m_optionMenu = new QMenu(this);
    m_optionMenu->setObjectName(u"mnuOption"_s);
    connect(m_optionMenu->addAction(u"Eingabefeld"_s), &QAction::triggered, this,
            [this] { newOption(OptionKind::Input); });
    connect(m_optionMenu->addAction(u"Auswahlfeld"_s), &QAction::triggered, this,
            [this] { newOption(OptionKind::Select); });
    connect(m_optionMenu->addAction(u"Auswahlfeld mit Preis"_s), &QAction::triggered, this,
            [this] { newOption(OptionKind::Price); });

    // Under the button, where the eye is, whether it was clicked or pressed
    // from the keyboard (the mouse may be anywhere then).
    connect(ui->btNewOption, &QPushButton::clicked, this, [this] {
        m_optionMenu->popup(ui->btNewOption->mapToGlobal(QPoint(0, ui->btNewOption->height())));
    });
    connect(ui->btEdit, &QPushButton::clicked, this, &TfrmArtikel::editOption);
    connect(ui->lstOptionen, &QTableWidget::cellDoubleClicked, this, &TfrmArtikel::editOption);
    connect(ui->btDelete, &QPushButton::clicked, this, &TfrmArtikel::deleteOption);
    // OK goes through the overridden accept, so the checks run before the dialog closes.
    connect(ui->OK, &QPushButton::clicked, this, &TfrmArtikel::accept);
    connect(ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmArtikel::~TfrmArtikel() = default;

void TfrmArtikel::SetArticle(TArtikelField* article)
{
    m_article = article;
}

void TfrmArtikel::ResetControls(const QString& vatRate)
{
    // A number the owner did not give is no number: the page and the mail
    // would carry a "0" that means nothing.
    ui->edtArtikelNummer->clear();
    ui->edtName->clear();
    ui->edtPreis->clear();
    ui->cboMwst->setCurrentText(vatRate);
    ui->memoBeschreibung->clear();
    ui->edtLink->clear();
    ui->edtLinkLabel->setText(u"Weitere Informationen"_s);
    // A new article starts as the normal kind.
    ui->cboArtikelTyp->setCurrentIndex(ArticleNormal);
    ui->cboNebeneinander->setChecked(false);
    // Only the table is emptied; the options of any article set earlier are not touched.
    ui->lstOptionen->setRowCount(0);
    ui->edtArtikelNummer->setFocus();
}

void TfrmArtikel::LoadFromObject()
{
    const TArtikelField& article = *m_article;
    ui->edtArtikelNummer->setText(article.artikelNummer);
    ui->edtName->setText(article.name);
    ui->edtPreis->setText(ShownPriceText(article.preis));
    ui->cboMwst->setCurrentText(LocaleNumberText(article.mwst));
    ui->memoBeschreibung->setPlainText(article.beschreibung);
    ui->edtLink->setText(article.link);
    ui->edtLinkLabel->setText(article.linklabel);
    // A kind the list does not offer (from a hand-edited file) selects none.
    ui->cboArtikelTyp->setCurrentIndex(article.artikelTyp >= 0 &&
                                               article.artikelTyp < ui->cboArtikelTyp->count()
                                           ? article.artikelTyp
                                           : -1);
    ui->cboNebeneinander->setChecked(article.optionenNebeneinander);
    // refreshOptionList without a row rebuilds the table with no selection.
    refreshOptionList();
    ui->edtArtikelNummer->setFocus();
}

void TfrmArtikel::SaveToObject()
{
    TArtikelField& article = *m_article;
    article.artikelNummer = ui->edtArtikelNummer->text();
    article.name = ui->edtName->text();
    article.beschreibung = MemoLines(ui->memoBeschreibung);
    // A price or rate that does not parse leaves the stored value unchanged. After an accepted
    // exec both have passed accept's checks.
    if (const auto price = ReadLocaleNumber(ui->edtPreis->text()))
        article.preis = *price;
    if (const auto vat = ReadLocaleNumber(ui->cboMwst->currentText()))
        article.mwst = *vat;
    article.link = ui->edtLink->text();
    article.linklabel = ui->edtLinkLabel->text();
    // Index -1, no kind selected (see LoadFromObject), keeps the stored kind.
    if (ui->cboArtikelTyp->currentIndex() >= 0)
        article.artikelTyp = ui->cboArtikelTyp->currentIndex();
    article.optionenNebeneinander = ui->cboNebeneinander->isChecked();
}

void TfrmArtikel::accept()
{
    // All three checks run, each with its own message, so the user learns every problem in one go
    // instead of one per click.
    bool valid = true;
    if (!ReadLocaleNumber(ui->edtPreis->text())) {
        RefuseInput(this, u"Bitte geben Sie einen korrekten Preis ein (%1)."_s.arg(PriceExample()));
        valid = false;
    }
    // Checked like the price, so that storing the values cannot fail later.
    if (!ReadLocaleNumber(ui->cboMwst->currentText())) {
        RefuseInput(this, u"Bitte geben Sie einen korrekten Mehrwertsteuersatz in Prozent ein (z. B. 19 oder %1)."_s
                                  .arg(LocaleNumberText(7.5)));
        valid = false;
    }
    if (ui->edtName->text().isEmpty()) {
        RefuseInput(this, u"Bitte geben Sie einen Produktnamen ein."_s);
        valid = false;
    }
    if (valid)
        QDialog::accept();
}

bool TfrmArtikel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lstOptionen && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteOption();
        // Returning true consumes the key, so the table does no handling of its own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmArtikel::newOption(OptionKind kind)
{
    // Without an article there is no list to add to.
    if (!m_article)
        return;
    std::unique_ptr<TOptionField> option;
    if (kind == OptionKind::Price) {
        // The price dialog is created fresh for each option, so it needs no reset.
        TfrmPriceOption dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        auto price = std::make_unique<TSelectPriceOption>();
        dialog.SaveToObject(*price);
        option = std::move(price);
    } else {
        // The shared dialog is reset for the chosen kind before it is shown, clearing what the
        // previous use left in it.
        m_optionDialog.ResetControls(kind);
        if (m_optionDialog.exec() != QDialog::Accepted)
            return;
        if (kind == OptionKind::Select)
            option = std::make_unique<TSelectOption>();
        else
            option = std::make_unique<TInputOption>();
        m_optionDialog.SaveToObject(*option);
    }
    m_article->Options.push_back(std::move(option));
    // The option is appended last, so its index is size minus one: with two options already
    // present, the new one is row 2 and is selected.
    refreshOptionList(int(m_article->Options.size()) - 1);
}

void TfrmArtikel::editOption()
{
    const int row = selectedOption();
    // selectedOption gives -1 when there is no article, so this and deleteOption never dereference
    // a null article.
    if (row < 0)
        return;
    TOptionField& option = *m_article->Options[size_t(row)];
    if (option.kind() == OptionKind::Price) {
        // The static_cast relies on kind() being Price only for TSelectPriceOption, which is what
        // newOption creates for that kind.
        auto& price = static_cast<TSelectPriceOption&>(option);
        TfrmPriceOption dialog(this);
        dialog.LoadFromObject(price);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.SaveToObject(price);
    } else {
        m_optionDialog.LoadFromObject(option);
        if (m_optionDialog.exec() != QDialog::Accepted)
            return;
        m_optionDialog.SaveToObject(option);
    }
    refreshOptionList(row);
}

void TfrmArtikel::deleteOption()
{
    const int row = selectedOption();
    if (row < 0)
        return;
    if (!userInteraction().confirmDelete(this))
        return;
    // Erasing the unique_ptr destroys the option.
    m_article->Options.erase(m_article->Options.begin() + row);
    // The table is rebuilt without a selection, since the deleted row is gone.
    refreshOptionList();
}

void TfrmArtikel::refreshOptionList(int selectRow)
{
    QTableWidget* list = ui->lstOptionen;
    // clearContents deletes the old items before the rows are refilled with new ones.
    list->clearContents();
    const int rows = m_article ? int(m_article->Options.size()) : 0;
    list->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const TOptionField& option = *m_article->Options[size_t(row)];
        list->setItem(row, NameColumn, new QTableWidgetItem(option.beschriftung));
        list->setItem(row, TypeColumn, new QTableWidgetItem(optionTypeLabel(option.kind())));
    }
    if (selectRow >= 0)
        list->selectRow(selectRow);
}

int TfrmArtikel::selectedOption() const
{
    if (!m_article)
        return -1;
    const QList<QTableWidgetItem*> selected = ui->lstOptionen->selectedItems();
    // The first selected item gives the row; the table's selection may hold cells of several rows.
    return selected.isEmpty() ? -1 : selected.constFirst()->row();
}
