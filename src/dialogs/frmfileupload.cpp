#include "dialogs/frmfileupload.h"

#include "app/translateform.h"
#include "dialogs/fieldframes.h"
#include "model/textfields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmFileUpload::TfrmFileUpload(OrderFormProject& project, QWidget* parent)
    : TFieldDialog(project, parent)
{
    setObjectName(u"frmFileUpload"_s);
    setWindowTitle(u"Datei-Upload-Feld"_s);
    SetTag(this, 258);

    auto* body = new QVBoxLayout;
    QFormLayout* rows = addFieldSettings(body);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, u"Beschriftung"_s, 130);
    m_groesse = FieldControls::addShortRow(rows, u"edtGroesse"_s, u"Größe"_s, 84);
    m_textNach = FieldControls::addLineRow(rows, u"edtTextNach"_s, u"Text nach Feld:"_s, 235);
    m_mandatory = new TMandatoryCheck;
    body->addWidget(m_mandatory);
    body->addStretch(1);

    finishLayout(body);
    ResetControls();
}

void TfrmFileUpload::ResetControls()
{
    editIndex = -1;
    m_name->clear();
    m_beschriftung->clear();
    m_groesse->setText(u"15"_s);
    m_textNach->clear();
    m_mandatory->SetPflicht(false);
    m_mandatory->SetMeldung(QString());
}

void TfrmFileUpload::LoadFromObject(const TFileField& field)
{
    m_name->setText(field.name);
    m_beschriftung->setText(field.beschriftung);
    m_groesse->setText(field.groesse);
    m_textNach->setText(field.beschriftungnach);
    m_mandatory->SetPflicht(field.pflicht);
    m_mandatory->SetMeldung(field.meldung);
}

void TfrmFileUpload::SaveToObject(TFileField& field) const
{
    field.name = m_name->text();
    field.beschriftung = m_beschriftung->text();
    field.groesse = m_groesse->text();
    field.beschriftungnach = m_textNach->text();
    field.pflicht = m_mandatory->Pflicht();
    field.meldung = m_mandatory->Meldung();
}

void TfrmFileUpload::applyFormType(bool bootstrap)
{
    FieldControls::showRow(m_groesse, !bootstrap);
}
