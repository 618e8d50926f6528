/*
 * Builds the calendar field dialog. It has a settings page for the field's own values (default
 * value, whether that value is cleared on editing, a start year and an end year) and a design page
 * for the look of every calendar of the form. The field values pass through ResetControls,
 * LoadFromObject and SaveToObject to and from a TCalField. The design controls instead read and
 * write the project's FormSettings directly: showDesign fills them whenever the program shows the
 * dialog, and storeDesign writes them back during CheckOnOk. A design value that is unlisted or
 * left empty keeps its loaded setting instead of being overwritten.
 */
#include "dialogs/frmcalender.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/settingscontrols.h"
#include "widgets/translateform.h"
#include "widgets/userinteraction.h"
#include "widgets/colorselection.h"
#include "model/textfields.h"
#include "project/orderformproject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These are the bounds of both year boxes; QSpinBox clamps any year that is loaded or reset into
// this range.
constexpr int kFirstYear = 1903;
constexpr int kLastYear = 2050;
// A new field offers this many years after the current one.
constexpr int kYearsAhead = 5;

// Builds a fixed-size year box. Start year and end year both use it, so they always share the same
// range.
QSpinBox* yearBox(const QString& name)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(kFirstYear, kLastYear);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// A control in a form row with a label of its own name, which the
// translation knows it by.
template <class Control>
Control* labelledRow(QFormLayout* form, Control* control, const QString& labelName,
                     const QString& caption, int tag)
{
    // FieldControls::label receives the control and the tag, and label and control go into the
    // form as one row. Returning the control lets the caller store it in a member in the same
    // expression.
    form->addRow(FieldControls::label(labelName, caption, tag, control), control);
    return control;
}

void showChoice(QComboBox* combo, const QString& text)
{
    // findText gives -1 for a text the list lacks, which leaves the combo box with no selection;
    // storeDesign then keeps the loaded value for it.
    combo->setCurrentIndex(combo->findText(text));
}

// A size the box shows as empty (not a number from 1 to 99) stays as it is.
void storeSize(const QSpinBox* spin, QString& setting)
{
    // For example, a box showing 12 writes "12" into the setting.
    if (spin->value() >= SettingsControls::kMinSize)
        setting = QString::number(spin->value());
}

} // namespace

TfrmCalender::TfrmCalender(OrderFormProject& project, QWidget* parent)
    : FieldDialog(project, parent)
{
    setObjectName(u"frmCalender"_s);
    TitleAfterKind(this, FieldKind::Calendar);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page, u"Name:"_s, u"Beschriftung:"_s);
    addTextAfterRow(rows);
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert:"_s, 236);
    m_vorgabeLoeschen = FieldControls::addCheckRow(rows, u"chkVorgabeLoeschen"_s,
                                                   u"Vorgabewert beim Bearbeiten löschen?"_s, 237);
    m_startYear =
        labelledRow(rows, yearBox(u"edtStartYear"_s), u"lblStartYear"_s, u"Startjahr:"_s, 238);
    m_endYear = labelledRow(rows, yearBox(u"edtEndYear"_s), u"lblEndYear"_s, u"Endjahr:"_s, 239);
    addMandatoryCheck(page);

    m_pages->addTab(createDesignPage(), u"Design"_s);
    addCookiePage();
    finishLayout();
    // This is called last, after every control exists, so a new dialog starts with an empty
    // default value, an unticked check box and the current year range.
    ResetControls();
}

QWidget* TfrmCalender::createDesignPage()
{
    using namespace SettingsControls;
    auto* page = new QWidget;
    page->setObjectName(u"tsDesign"_s);
    SetTag(page, 28);

    QFormLayout* look = FieldControls::formLayout();
    look->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_font = labelledRow(look, editableChoice(u"cboFont"_s, SettingLists::Fonts()), u"lblFont"_s,
                         u"Schriftart"_s, 109);
    m_font->setMinimumContentsLength(28);
    m_fontSize = labelledRow(look, sizeSpin(u"edtFontSize"_s), u"lblFontSize"_s, u"Größe"_s, 84);
    m_dateFormat = labelledRow(look, choice(u"cboDateFormat"_s, SettingLists::DateFormats()),
                               u"lblDateFormat"_s, u"Datumsformat:"_s, 276);
    m_textColorHeader = labelledRow(look, color(u"edtTextColorHeader"_s), u"lblTextColorHeading"_s,
                                    u"Textfarbe Überschrift"_s, 240);
    m_bgColorHeader = labelledRow(look, color(u"edtBGColorHeader"_s), u"lblBackgroundHeader"_s,
                                  u"Hintergrundfarbe Überschrift"_s, 241);
    m_textColor =
        labelledRow(look, color(u"edtTextColor"_s), u"lblTextColor"_s, u"Textfarbe"_s, 242);
    m_bgColorDay = labelledRow(look, color(u"edtBGColorDay"_s), u"lblBGColorDay"_s,
                               u"Hintergrundfarbe Tag"_s, 243);
    m_bgColorCal = labelledRow(look, color(u"edtBGColorCal"_s), u"lblBgColorCalendar"_s,
                               u"Hintergrundfarbe Kalender"_s, 244);

    // The border's captions are short; a heading says what they belong to.
    auto* border = new QLabel(u"Rahmen"_s);
    border->setObjectName(u"lblBorder"_s);
    QFont bold = border->font();
    bold.setBold(true);
    border->setFont(bold);
    look->addItem(new QSpacerItem(0, 6));
    look->addRow(border);
    m_borderColor =
        labelledRow(look, color(u"edtBorderColor"_s), u"lblBorderColor"_s, u"Farbe"_s, 98);
    m_borderSize =
        labelledRow(look, sizeSpin(u"edtBorderSize"_s), u"lblBorderSize"_s, u"Rahmendicke"_s, 245);
    m_borderType = labelledRow(look, choice(u"edtBorderType"_s, SettingLists::BorderStyles()),
                               u"lblBorderType"_s, u"Typ"_s, 191);
    for (QSpinBox* spin : {m_fontSize, m_borderSize})
        connect(spin, &QSpinBox::valueChanged, spin, [spin](int value) {
            if (value >= kMinSize)
                leaveEmptySize(spin);
        });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(FieldControls::note(
        u"lblNote"_s,
        u"*Hinweis: Die Designeinstellungen gelten für alle Kalenderelemente des Formulars."_s,
        246));
    layout->addSpacing(4);
    layout->addLayout(look);
    layout->addStretch(1);
    return page;
}

void TfrmCalender::ResetControls()
{
    resetBase();
    m_vorgabewert->clear();
    m_vorgabeLoeschen->setChecked(false);
    // With the current year Y, the range offered is Y to Y + 5; the box clamps a sum past
    // kLastYear.
    const int year = QDate::currentDate().year();
    m_startYear->setValue(year);
    m_endYear->setValue(year + kYearsAhead);
}

void TfrmCalender::LoadFromObject(const TCalField& field)
{
    loadBase(field);
    m_vorgabewert->setText(field.vorgabewert);
    m_vorgabeLoeschen->setChecked(field.vorgabeloeschen);
    m_startYear->setValue(field.StartYear);
    m_endYear->setValue(field.EndYear);
}

void TfrmCalender::SaveToObject(TCalField& field) const
{
    saveBase(field);
    field.vorgabewert = m_vorgabewert->text();
    field.vorgabeloeschen = m_vorgabeLoeschen->isChecked();
    field.StartYear = m_startYear->value();
    field.EndYear = m_endYear->value();
}

bool TfrmCalender::CheckOnOk()
{
    // Switching to the first page before the checks means that a focus set by the name check or
    // the year check lands on a visible control.
    m_pages->setCurrentIndex(0);
    storeDesign();
    // Both checks run even when the name fails, so a wrong year range is reported in the same
    // pass. Equal years pass; a start of Y + 1 with an end of Y shows txtCalender2 and puts the
    // focus on the start year.
    bool ok = CheckName();
    if (m_endYear->value() < m_startYear->value()) {
        userInteraction().inform(this, windowTitle(), FieldDialogText(u"txtCalender2"_s));
        m_startYear->setFocus();
        ok = false;
    }
    return ok;
}

void TfrmCalender::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as when a minimised window is
    // restored. Only a show requested by the program reloads the design from the settings, so
    // values typed into the design page survive a restore.
    if (!event->spontaneous())
        showDesign();
    FieldDialog::showEvent(event);
}

void TfrmCalender::showDesign()
{
    const FormSettings& s = m_project.settings;
    // The font box is editable. findText selects a listed font, or no entry for an unlisted one,
    // and setEditText then shows the stored text in both cases.
    m_font->setCurrentIndex(m_font->findText(s.CalendarDesign_cboFont));
    m_font->setEditText(s.CalendarDesign_cboFont);
    // A font list longer than the box shows its first font.
    m_font->lineEdit()->setCursorPosition(0);
    SettingsControls::showSize(m_fontSize, s.CalendarDesign_edtFontSize);
    m_textColorHeader->SetText(s.CalendarDesign_edtTextColorHeader);
    m_bgColorHeader->SetText(s.CalendarDesign_edtBGColorHeader);
    m_textColor->SetText(s.CalendarDesign_edtTextColor);
    m_bgColorDay->SetText(s.CalendarDesign_edtBGColorDay);
    m_bgColorCal->SetText(s.CalendarDesign_edtBGColorCal);
    m_borderColor->SetText(s.CalendarDesign_edtBorderColor);
    SettingsControls::showSize(m_borderSize, s.CalendarDesign_edtBorderSize);
    showChoice(m_borderType, s.CalendarDesign_edtBorderType);
    // The date format is stored as an index into SettingLists::DateFormats, not as text.
    m_dateFormat->setCurrentIndex(s.CalendarDesign_cboDateFormat);
}

void TfrmCalender::storeDesign()
{
    FormSettings& s = m_project.settings;
    // The font is taken as typed, so a name that is not in the list is stored as well.
    s.CalendarDesign_cboFont = m_font->currentText();
    storeSize(m_fontSize, s.CalendarDesign_edtFontSize);
    s.CalendarDesign_edtTextColorHeader = m_textColorHeader->Text();
    s.CalendarDesign_edtBGColorHeader = m_bgColorHeader->Text();
    s.CalendarDesign_edtTextColor = m_textColor->Text();
    s.CalendarDesign_edtBGColorDay = m_bgColorDay->Text();
    s.CalendarDesign_edtBGColorCal = m_bgColorCal->Text();
    s.CalendarDesign_edtBorderColor = m_borderColor->Text();
    storeSize(m_borderSize, s.CalendarDesign_edtBorderSize);
    // A style or format the lists do not hold stays as loaded.
    if (m_borderType->currentIndex() >= 0)
        s.CalendarDesign_edtBorderType = m_borderType->currentText();
    if (m_dateFormat->currentIndex() >= 0)
        s.CalendarDesign_cboDateFormat = m_dateFormat->currentIndex();
}
