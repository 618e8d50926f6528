#include "dialogs/frmradiobuttons.h"

#include "app/translateform.h"
#include "dialogs/fieldframes.h"
#include "model/choicefields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmRadioButtons::TfrmRadioButtons(OrderFormProject& project, QWidget* parent)
    : TFieldDialog(project, parent)
{
    setObjectName(u"frmRadioButtons"_s);
    setWindowTitle(u"Radio Buttons"_s);
    SetTag(this, 45);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, u"Beschriftung"_s, 130);
    m_felder = FieldControls::addLineRow(rows, u"edtFelder"_s, u"Auswahl Werte:"_s, 255);
    FieldControls::addNoteRow(
        rows, FieldControls::note(u"Label2"_s,
                                  u"Bitte tragen Sie hier die  Werte die zur Auswahl stehen sollen "
                                  u"ein. Die Werte müssen mit dem # Zeichen voneinander getrennt "
                                  u"sein!"_s,
                                  257));
    m_textAfter = FieldControls::addLineRow(rows, u"edtTextAfter"_s, u"Text nach Feld"_s, 235);
    m_mandatory = new TMandatoryCheck;
    page->addWidget(m_mandatory);
    page->addStretch(1);

    QVBoxLayout* advanced = nullptr;
    m_cookie = addCookiePage(&advanced);
    m_singleRow = new QCheckBox(u"Radio Buttons in einer Zeile"_s);
    m_singleRow->setObjectName(u"CheckSingleRow"_s);
    SetTag(m_singleRow, 264);
    advanced->addSpacing(8);
    advanced->addWidget(m_singleRow);
    advanced->addStretch(1);

    finishLayout();
    ResetControls();
}

void TfrmRadioButtons::ResetControls()
{
    editIndex = -1;
    m_name->clear();
    m_beschriftung->clear();
    m_felder->clear();
    m_textAfter->clear();
    m_mandatory->SetPflicht(false);
    m_mandatory->SetMeldung(QString());
    m_cookie->SetCookie(false);
    m_singleRow->setChecked(false);
}

void TfrmRadioButtons::LoadFromObject(const TRadioField& field)
{
    m_name->setText(field.name);
    m_beschriftung->setText(field.beschriftung);
    m_felder->setText(field.felder);
    m_felder->setCursorPosition(0);
    m_textAfter->setText(field.beschriftungnach);
    m_mandatory->SetPflicht(field.pflicht);
    m_mandatory->SetMeldung(field.meldung);
    m_cookie->SetCookie(field.Cookie);
    m_singleRow->setChecked(field.singleline);
}

void TfrmRadioButtons::SaveToObject(TRadioField& field) const
{
    field.name = m_name->text();
    field.beschriftung = m_beschriftung->text();
    field.felder = m_felder->text();
    field.beschriftungnach = m_textAfter->text();
    field.pflicht = m_mandatory->Pflicht();
    field.meldung = m_mandatory->Meldung();
    field.Cookie = m_cookie->Cookie();
    field.singleline = m_singleRow->isChecked();
}
