/*
 * Builds the checkbox field dialog: name, caption, default value and a text-after-field row, plus
 * the mandatory check and a cookie page. It moves these values to and from a TCheckBoxField. The
 * checkbox list reuses this same instance for its entries and switches it with SetEntryMode.
 */
#include "dialogs/frmcheckbox.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "model/choicefields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmCheckBox::TfrmCheckBox(OrderFormProject& project, QWidget* parent)
    : FieldDialog(project, parent)
{
    setObjectName(u"frmCheckBox"_s);
    TitleAfterKind(this, FieldKind::CheckBox);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert"_s, 236);
    addTextAfterRow(rows);
    addMandatoryCheck(page);

    addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmCheckBox::ResetControls()
{
    resetBase();
    // A new checkbox starts with the translated text txtCheckbox3 as its default value.
    m_vorgabewert->setText(FieldDialogText(u"txtCheckbox3"_s));
}

void TfrmCheckBox::LoadFromObject(const TCheckBoxField& field)
{
    loadBase(field);
    m_vorgabewert->setText(field.vorgabewert);
}

void TfrmCheckBox::SaveToObject(TCheckBoxField& field) const
{
    saveBase(field);
    field.vorgabewert = m_vorgabewert->text();
}

void TfrmCheckBox::SetEntryMode(bool entryMode)
{
    // The row holding the text after the field is hidden in entry mode and shown again outside it.
    FieldControls::showRow(m_textNach, !entryMode);
}
