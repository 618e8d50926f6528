#include "dialogs/frmpassfield.h"

#include "app/translateform.h"
#include "dialogs/fieldframes.h"
#include "model/textfields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmPassField::TfrmPassField(OrderFormProject& project, QWidget* parent)
    : TFieldDialog(project, parent)
{
    setObjectName(u"frmPassField"_s);
    setWindowTitle(u"Passwort Textfeld"_s);
    SetTag(this, 40);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, u"Beschriftung"_s, 130);
    m_textNach = FieldControls::addLineRow(rows, u"edtTextNach"_s, u"Text nach Feld:"_s, 235);
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert"_s, 236);
    m_groesse = FieldControls::addShortRow(rows, u"edtGroesse"_s, u"Größe"_s, 84);
    m_laenge = FieldControls::addShortRow(rows, u"edtLaenge"_s, u"max. Länge"_s, 263);
    m_vorgabeLoeschen = FieldControls::addCheckRow(rows, u"chkVorgabeLoeschen"_s,
                                                   u"Vorgabewert löschen beim bearbeiten?"_s, 237);
    m_mandatory = new TMandatoryCheck;
    page->addWidget(m_mandatory);
    page->addStretch(1);

    m_cookie = addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmPassField::ResetControls()
{
    editIndex = -1;
    m_name->clear();
    m_beschriftung->clear();
    m_textNach->clear();
    m_vorgabewert->clear();
    m_groesse->setText(u"15"_s);
    m_laenge->setText(u"100"_s);
    m_vorgabeLoeschen->setChecked(false);
    m_mandatory->SetPflicht(false);
    m_mandatory->SetMeldung(QString());
    m_cookie->SetCookie(false);
}

void TfrmPassField::LoadFromObject(const TPassField& field)
{
    m_name->setText(field.name);
    m_beschriftung->setText(field.beschriftung);
    m_textNach->setText(field.beschriftungnach);
    m_vorgabewert->setText(field.vorgabewert);
    m_groesse->setText(field.groesse);
    m_laenge->setText(field.maxLaenge);
    m_vorgabeLoeschen->setChecked(field.vorgabeloeschen);
    m_mandatory->SetPflicht(field.pflicht);
    m_mandatory->SetMeldung(field.meldung);
    m_cookie->SetCookie(field.Cookie);
}

void TfrmPassField::SaveToObject(TPassField& field) const
{
    field.name = m_name->text();
    field.beschriftung = m_beschriftung->text();
    field.beschriftungnach = m_textNach->text();
    field.vorgabewert = m_vorgabewert->text();
    field.groesse = m_groesse->text();
    field.maxLaenge = m_laenge->text();
    field.vorgabeloeschen = m_vorgabeLoeschen->isChecked();
    field.pflicht = m_mandatory->Pflicht();
    field.meldung = m_mandatory->Meldung();
    field.Cookie = m_cookie->Cookie();
}

void TfrmPassField::applyFormType(bool bootstrap)
{
    FieldControls::showRow(m_groesse, !bootstrap);
}
