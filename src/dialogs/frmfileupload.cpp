/*
 * Edits a file-upload field on a single page without tabs: the shared field rows, a size row, the
 * text-after row and the mandatory section. The size travels as text between the edit and
 * TFileField, unchanged and unchecked. The size row is hidden when applyFormType gets bootstrap as
 * true.
 */
#include "dialogs/frmfileupload.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "model/textfields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmFileUpload::TfrmFileUpload(OrderFormProject& project, QWidget* parent)
    : FieldDialog(project, parent)
{
    setObjectName(u"frmFileUpload"_s);
    TitleAfterKind(this, FieldKind::File);

    // No addPage here; this layout is handed to finishLayout directly, while the paged dialogs
    // call finishLayout without an argument.
    auto* body = new QVBoxLayout;
    QFormLayout* rows = addFieldSettings(body);
    m_groesse = FieldControls::addShortRow(rows, u"edtGroesse"_s, u"Größe"_s, 84);
    addTextAfterRow(rows);
    addMandatoryCheck(body);

    finishLayout(body);
    ResetControls();
}

void TfrmFileUpload::ResetControls()
{
    resetBase();
    m_groesse->setText(u"15"_s);
}

void TfrmFileUpload::LoadFromObject(const TFileField& field)
{
    loadBase(field);
    m_groesse->setText(field.groesse);
}

void TfrmFileUpload::SaveToObject(TFileField& field) const
{
    saveBase(field);
    field.groesse = m_groesse->text();
}

void TfrmFileUpload::applyFormType(bool bootstrap)
{
    FieldControls::showRow(m_groesse, !bootstrap);
}
