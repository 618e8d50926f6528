#include "dialogs/frmeinzfield.h"

#include "app/translateform.h"
#include "app/userinteraction.h"
#include "dialogs/fieldframes.h"
#include "model/textfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxNameLength = 100;
constexpr int kMinLengthDigits = 3;

// The minimum length as the box holds it: digits only, nothing else.
std::optional<int> minLength(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

TfrmEinzField::TfrmEinzField(OrderFormProject& project, QWidget* parent)
    : TFieldDialog(project, parent)
{
    setObjectName(u"frmEinzField"_s);
    setWindowTitle(u"Einzeiliges Feld"_s);
    SetTag(this, 39);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_name->setMaxLength(kMaxNameLength);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, u"Beschriftung"_s, 130);
    m_textNach = FieldControls::addLineRow(rows, u"edtTextNach"_s, u"Text nach Feld:"_s, 235);
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert"_s, 236);
    m_groesse = FieldControls::addShortRow(rows, u"edtGroesse"_s, u"Größe"_s, 84);
    m_laenge = FieldControls::addShortRow(rows, u"edtLaenge"_s, u"max. Länge"_s, 263);
    m_vorgabeLoeschen = FieldControls::addCheckRow(rows, u"chkVorgabeLoeschen"_s,
                                                   u"Vorgabewert löschen beim bearbeiten?"_s, 237);

    m_mandatory = new TMandatoryCheck;
    page->addWidget(m_mandatory);
    QFormLayout* checks = m_mandatory->Rows();
    m_checkType = new QComboBox;
    m_checkType->setObjectName(u"cboCheckType"_s);
    SetTag(m_checkType, 267);
    m_checkType->addItems({u"Eingabe"_s, u"E-Mail"_s, u"Zahl"_s, u"Mindestlänge"_s});
    checks->addRow(FieldControls::label(u"Label1"_s, u"Überprüfung auf:"_s, 266, m_checkType),
                   m_checkType);
    m_mindestLaenge =
        FieldControls::addShortRow(checks, u"edtMindestLaenge"_s, u"Mindestlänge:"_s, 265);
    m_mindestLaenge->setMaxLength(kMinLengthDigits);
    FieldControls::InstallDigitKeyFilter(m_mindestLaenge);
    page->addStretch(1);
    connect(m_checkType, &QComboBox::currentIndexChanged, this,
            &TfrmEinzField::updateMinLengthControls);

    m_cookie = addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmEinzField::ResetControls()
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
    m_checkType->setCurrentIndex(PflichtEntered);
    m_mindestLaenge->setText(u"0"_s);
    m_cookie->SetCookie(false);
    updateMinLengthControls();
}

void TfrmEinzField::LoadFromObject(const TEinzField& field)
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
    m_checkType->setCurrentIndex(field.pflichttyp);
    m_mindestLaenge->setText(QString::number(field.mindestLaenge));
    m_cookie->SetCookie(field.Cookie);
    updateMinLengthControls();
}

void TfrmEinzField::SaveToObject(TEinzField& field) const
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
    field.pflichttyp = m_checkType->currentIndex();
    // Without the check type "Mindestlänge" the box is hidden and its
    // content does not matter; "OK" has refused anything else but a number.
    field.mindestLaenge = minLength(m_mindestLaenge->text()).value_or(0);
    field.Cookie = m_cookie->Cookie();
}

bool TfrmEinzField::CheckOnOk()
{
    if (!CheckName())
        return false;
    if (m_checkType->currentIndex() == PflichtMinLength && !minLength(m_mindestLaenge->text())) {
        userInteraction().inform(
            this, windowTitle(),
            u"Bitte geben Sie als Mindestlänge eine Zahl von 0 bis 999 ein."_s);
        m_pages->setCurrentIndex(0);
        m_mindestLaenge->setFocus();
        return false;
    }
    return true;
}

void TfrmEinzField::applyFormType(bool bootstrap)
{
    FieldControls::showRow(m_groesse, !bootstrap);
}

void TfrmEinzField::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && m_checkType->currentIndex() < 0)
        m_checkType->setCurrentIndex(PflichtEntered);
    TFieldDialog::showEvent(event);
}

void TfrmEinzField::updateMinLengthControls()
{
    FieldControls::showRow(m_mindestLaenge, m_checkType->currentIndex() == PflichtMinLength);
}
