#include "dialogs/frmlistbox.h"

#include "app/translateform.h"
#include "dialogs/fieldframes.h"
#include "model/choicefields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmListBox::TfrmListBox(OrderFormProject& project, QWidget* parent) : TFieldDialog(project, parent)
{
    setObjectName(u"frmListBox"_s);
    setWindowTitle(u"ListBox / Dropdown Feld"_s);
    SetTag(this, 254);
    m_keepsPage = true;

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, u"Beschriftung"_s, 130);
    m_groesse = FieldControls::addShortRow(
        rows, u"edtGroesse"_s, u"Grösse"_s, 84,
        FieldControls::note(u"Label1"_s, u"1 für Dropdown-Feld ein."_s, 256));
    m_felder = FieldControls::addLineRow(rows, u"edtFelder"_s, u"Auswahl Werte:"_s, 255);
    FieldControls::addNoteRow(
        rows, FieldControls::note(u"Label2"_s,
                                  u"Bitte tragen Sie hier die  Werte die zur Auswahl stehen sollen "
                                  u"ein. Die Werte müssen mit dem # Zeichen voneinander getrennt "
                                  u"sein!"_s,
                                  257));
    m_textNach = FieldControls::addLineRow(rows, u"edtTextNach"_s, u"Text nach Feld:"_s, 235);
    m_mandatory = new TMandatoryCheck;
    page->addWidget(m_mandatory);
    page->addStretch(1);

    m_cookie = addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmListBox::ResetControls()
{
    editIndex = -1;
    m_name->clear();
    m_beschriftung->clear();
    m_groesse->setText(u"5"_s);
    m_felder->clear();
    m_textNach->clear();
    m_mandatory->SetPflicht(false);
    m_mandatory->SetMeldung(QString());
    m_cookie->SetCookie(false);
}

void TfrmListBox::LoadFromObject(const TDropDownField& field)
{
    m_name->setText(field.name);
    m_beschriftung->setText(field.beschriftung);
    m_groesse->setText(field.groesse);
    m_felder->setText(field.felder);
    m_felder->setCursorPosition(0);
    m_textNach->setText(field.beschriftungnach);
    m_mandatory->SetPflicht(field.pflicht);
    m_mandatory->SetMeldung(field.meldung);
    m_cookie->SetCookie(field.Cookie);
}

void TfrmListBox::SaveToObject(TDropDownField& field) const
{
    field.name = m_name->text();
    field.beschriftung = m_beschriftung->text();
    field.groesse = m_groesse->text();
    field.felder = m_felder->text();
    field.beschriftungnach = m_textNach->text();
    field.pflicht = m_mandatory->Pflicht();
    field.meldung = m_mandatory->Meldung();
    field.Cookie = m_cookie->Cookie();
}
