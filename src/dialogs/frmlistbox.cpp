/*
 * Edits a dropdown or list field. The settings page holds the shared rows, a size row with an
 * explanatory note, the choices row, the text-after row and the mandatory section, and a cookie
 * page follows. Size and choices are kept as text and copied unchanged between the edits and
 * TDropDownField; nothing here checks them.
 */
#include "dialogs/frmlistbox.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "model/choicefields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmListBox::TfrmListBox(OrderFormProject& project, QWidget* parent) : FieldDialog(project, parent)
{
    setObjectName(u"frmListBox"_s);
    TitleAfterKind(this, FieldKind::DropDown);
    m_keepsPage = true;

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_groesse = FieldControls::addShortRow(
        rows, u"edtGroesse"_s, u"Größe"_s, 84,
        FieldControls::note(u"Label1"_s,
                            u"Bei 1 zeigt die Seite ein Dropdown-Feld, bei mehr eine Liste mit "
                            u"so vielen sichtbaren Zeilen."_s,
                            256));
    m_felder = FieldControls::addChoicesRow(rows);
    addTextAfterRow(rows);
    addMandatoryCheck(page);

    addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmListBox::ResetControls()
{
    resetBase();
    // A size of 1 gives the dropdown form, as the note on the row explains.
    m_groesse->setText(u"1"_s);
    m_felder->clear();
}

void TfrmListBox::LoadFromObject(const TDropDownField& field)
{
    loadBase(field);
    m_groesse->setText(field.groesse);
    m_felder->setText(field.felder);
    // setText leaves the cursor at the end, so a long choice list would show its tail; position 0
    // shows its start.
    m_felder->setCursorPosition(0);
}

void TfrmListBox::SaveToObject(TDropDownField& field) const
{
    saveBase(field);
    field.groesse = m_groesse->text();
    field.felder = m_felder->text();
}
