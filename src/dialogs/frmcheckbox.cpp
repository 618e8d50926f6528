#include "dialogs/frmcheckbox.h"

#include "app/translateform.h"
#include "dialogs/fieldframes.h"
#include "model/choicefields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmCheckBox::TfrmCheckBox(OrderFormProject& project, QWidget* parent)
    : TFieldDialog(project, parent)
{
    setObjectName(u"frmCheckBox"_s);
    setWindowTitle(u"CheckBox Feld"_s);
    SetTag(this, 249);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, u"Beschriftung"_s, 130);
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert"_s, 236);
    m_textNach = FieldControls::addLineRow(rows, u"edtTextNach"_s, u"Text nach Feld:"_s, 235);
    m_mandatory = new TMandatoryCheck;
    page->addWidget(m_mandatory);
    page->addStretch(1);

    m_cookie = addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmCheckBox::ResetControls()
{
    editIndex = -1;
    m_name->clear();
    m_beschriftung->clear();
    m_vorgabewert->setText(FieldDialogText(u"txtCheckbox3"_s));
    m_textNach->clear();
    m_mandatory->SetPflicht(false);
    m_mandatory->SetMeldung(QString());
    m_cookie->SetCookie(false);
}

void TfrmCheckBox::LoadFromObject(const TCheckBoxField& field)
{
    m_name->setText(field.name);
    m_beschriftung->setText(field.beschriftung);
    m_vorgabewert->setText(field.vorgabewert);
    m_textNach->setText(field.beschriftungnach);
    m_mandatory->SetPflicht(field.pflicht);
    m_mandatory->SetMeldung(field.meldung);
    m_cookie->SetCookie(field.Cookie);
}

void TfrmCheckBox::SaveToObject(TCheckBoxField& field) const
{
    field.name = m_name->text();
    field.beschriftung = m_beschriftung->text();
    field.vorgabewert = m_vorgabewert->text();
    field.beschriftungnach = m_textNach->text();
    field.pflicht = m_mandatory->Pflicht();
    field.meldung = m_mandatory->Meldung();
    field.Cookie = m_cookie->Cookie();
}

void TfrmCheckBox::SetEntryMode(bool entryMode)
{
    FieldControls::showRow(m_textNach, !entryMode);
}
