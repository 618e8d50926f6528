/*
 * Builds the single-line text field dialog on FieldDialog. The settings page holds the shared
 * field rows, the entry rows and the mandatory section, to which a check-type combo and a
 * minimum-length box are added; a cookie page follows. ResetControls, LoadFromObject and
 * SaveToObject move values between the controls and a TEinzField. CheckOnOk refuses a minimum
 * length that is not digits only, but only while that check type is chosen. The minimum-length row
 * is shown only while the combo index equals RequiredMinLength.
 */
#include "dialogs/frmeinzfield.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "widgets/userinteraction.h"
#include "model/textfields.h"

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
    // Empty text gives no value, and so does any non-digit: "12" gives 12, while "-1", " 5" or
    // "1a" give nothing. The box's three-character limit keeps the result between 0 and 999.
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
    : FieldDialog(project, parent)
{
    setObjectName(u"frmEinzField"_s);
    TitleAfterKind(this, FieldKind::SingleLine);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_name->setMaxLength(kMaxNameLength);
    addTextAfterRow(rows);
    m_entryRows.AddTo(rows);

    addMandatoryCheck(page);
    QFormLayout* checks = m_mandatory->Rows();
    m_checkType = new QComboBox;
    m_checkType->setObjectName(u"cboCheckType"_s);
    SetTag(m_checkType, 267);
    // The item index itself is stored as pflichttyp and compared with RequiredEntered and
    // RequiredMinLength. Reordering or inserting items therefore changes the meaning of stored
    // fields.
    m_checkType->addItems({u"Eingabe"_s, u"E-Mail"_s, u"Zahl"_s, u"Mindestlänge"_s});
    checks->addRow(FieldControls::label(u"Label1"_s, u"Überprüfung auf:"_s, 266, m_checkType),
                   m_checkType);
    m_mindestLaenge =
        FieldControls::addShortRow(checks, u"edtMindestLaenge"_s, u"Mindestlänge:"_s, 265);
    // Three digits, matching the range of 0 to 999 named in the message of CheckOnOk.
    m_mindestLaenge->setMaxLength(kMinLengthDigits);
    FieldControls::InstallDigitKeyFilter(m_mindestLaenge);
    connect(m_checkType, &QComboBox::currentIndexChanged, this,
            &TfrmEinzField::updateMinLengthControls);

    addCookiePage();
    finishLayout();
    ResetControls();
}

void TfrmEinzField::ResetControls()
{
    resetBase();
    m_entryRows.Reset();
    m_checkType->setCurrentIndex(RequiredEntered);
    m_mindestLaenge->setText(u"0"_s);
    // setCurrentIndex emits no change signal when the index stays the same, so the row visibility
    // is updated explicitly here and after loading.
    updateMinLengthControls();
}

void TfrmEinzField::LoadFromObject(const TEinzField& field)
{
    loadBase(field);
    m_entryRows.Load(field);
    m_checkType->setCurrentIndex(field.pflichttyp);
    m_mindestLaenge->setText(QString::number(field.mindestLaenge));
    updateMinLengthControls();
}

void TfrmEinzField::SaveToObject(TEinzField& field) const
{
    saveBase(field);
    m_entryRows.Save(field);
    field.pflichttyp = m_checkType->currentIndex();
    // Without the check type "Mindestlänge" the box is hidden and its
    // content does not matter; "OK" has refused anything else but a number.
    field.mindestLaenge = minLength(m_mindestLaenge->text()).value_or(0);
}

bool TfrmEinzField::CheckOnOk()
{
    if (!CheckName())
        return false;
    // Only with this check type is the box's content checked; otherwise SaveToObject stores 0 for
    // anything that is not digits.
    if (m_checkType->currentIndex() == RequiredMinLength && !minLength(m_mindestLaenge->text())) {
        userInteraction().inform(
            this, windowTitle(),
            u"Bitte geben Sie als Mindestlänge eine Zahl von 0 bis 999 ein."_s);
        // The box is on the first page, so that page is shown before the focus is set on it.
        m_pages->setCurrentIndex(0);
        m_mindestLaenge->setFocus();
        return false;
    }
    return true;
}

void TfrmEinzField::applyFormType(bool bootstrap)
{
    m_entryRows.ShowSize(!bootstrap);
}

void TfrmEinzField::showEvent(QShowEvent* event)
{
    // A combo left with no item chosen, for example after loading a pflichttyp outside its items,
    // falls back to RequiredEntered when the dialog is opened. Spontaneous shows from the window
    // system leave it as it is.
    if (!event->spontaneous() && m_checkType->currentIndex() < 0)
        m_checkType->setCurrentIndex(RequiredEntered);
    FieldDialog::showEvent(event);
}

void TfrmEinzField::updateMinLengthControls()
{
    FieldControls::showRow(m_mindestLaenge, m_checkType->currentIndex() == RequiredMinLength);
}
