/*
 * Edits a password field. It has the same shared rows, entry rows and cookie page as the
 * single-line field, but no check type and no minimum length. Reset, load and save each call the
 * base helper first and then LineEntryRows, and applyFormType shows the entry size only outside
 * bootstrap.
 */
#include "dialogs/frmpassfield.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "model/textfields.h"

#include <QFormLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmPassField::TfrmPassField(OrderFormProject& project, QWidget* parent)
    : FieldDialog(project, parent)
{
    setObjectName(u"frmPassField"_s);
    TitleAfterKind(this, FieldKind::Password);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    addTextAfterRow(rows);
    m_entryRows.AddTo(rows);
    addMandatoryCheck(page);

    addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmPassField::ResetControls()
{
    resetBase();
    m_entryRows.Reset();
}

void TfrmPassField::LoadFromObject(const TPassField& field)
{
    loadBase(field);
    m_entryRows.Load(field);
}

void TfrmPassField::SaveToObject(TPassField& field) const
{
    saveBase(field);
    m_entryRows.Save(field);
}

void TfrmPassField::applyFormType(bool bootstrap)
{
    m_entryRows.ShowSize(!bootstrap);
}
