/*
 * Edits a radio button group. The settings page holds the choices row, the text-after row (with
 * its own object name and label) and the mandatory section. addCookiePage returns a layout through
 * the pointer, and a checkbox that puts all buttons in one row is appended there. The choices
 * travel as text, the checkbox as singleline.
 */
#include "dialogs/frmradiobuttons.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "model/choicefields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmRadioButtons::TfrmRadioButtons(OrderFormProject& project, QWidget* parent)
    : FieldDialog(project, parent)
{
    setObjectName(u"frmRadioButtons"_s);
    TitleAfterKind(this, FieldKind::Radio);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_felder = FieldControls::addChoicesRow(rows);
    addTextAfterRow(rows, u"edtTextAfter"_s, u"Text nach Feld"_s);
    addMandatoryCheck(page);

    // addCookiePage fills this pointer, which is used right after the call, so that call must set
    // it.
    QVBoxLayout* advanced = nullptr;
    addCookiePage(&advanced);
    m_singleRow = new QCheckBox(u"Radiobuttons in einer Zeile"_s);
    m_singleRow->setObjectName(u"CheckSingleRow"_s);
    SetTag(m_singleRow, 264);
    // Spacing above and a stretch below keep the checkbox at the top of that layout.
    advanced->addSpacing(8);
    advanced->addWidget(m_singleRow);
    advanced->addStretch(1);

    finishLayout();
    ResetControls();
}

void TfrmRadioButtons::ResetControls()
{
    resetBase();
    m_felder->clear();
    m_singleRow->setChecked(false);
}

void TfrmRadioButtons::LoadFromObject(const TRadioField& field)
{
    loadBase(field);
    m_felder->setText(field.felder);
    m_felder->setCursorPosition(0);
    m_singleRow->setChecked(field.singleline);
}

void TfrmRadioButtons::SaveToObject(TRadioField& field) const
{
    saveBase(field);
    field.felder = m_felder->text();
    field.singleline = m_singleRow->isChecked();
}
