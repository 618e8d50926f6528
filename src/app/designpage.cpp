/*
 * Builds the design page of the settings: two tabs, one for fonts, table and colours and one for
 * the look of form fields and buttons, with the form type choice below them. Controls come from
 * the SettingsControls helpers, each given the key of the setting it edits. The field and button
 * design panels, their standard-design check boxes and the optional reset and print buttons with
 * their caption edits are kept in SettingsPages members. The three forms of the second tab share
 * one label width, so their fields start in one line.
 */
#include "widgets/settingscontrols.h"
#include "app/settingspages.h"
#include "widgets/userinteraction.h"

#include "widgets/colorselection.h"
#include "project/langtext.h"
#include "project/programsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace SettingsControls;

namespace {

// The alignment entries in the interface's language.
QStringList alignmentTexts()
{
    // Each entry is looked up as cboTabAusrichtung plus its index, e.g. cboTabAusrichtung0 for the
    // first, one per alignment; the guard turns a broken language file into one message, not one
    // per entry.
    const QString language = TProgramSettings::GetInstance().GetLanguage();
    const OneMessagePerTask oneList;
    QStringList texts;
    for (qsizetype i = 0; i < SettingLists::Alignments().size(); ++i)
        texts.append(GetLangText(language, u"cboTabAusrichtung"_s + QString::number(i)));
    return texts;
}

QWidget* sizeRow(const QString& fontKey, const QString& sizeKey)
{
    QComboBox* font = editableChoice(fontKey, SettingLists::Fonts());
    // The font box takes the spare width, while the size spin box and the pt label keep theirs.
    font->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return row({font, sizeSpin(sizeKey), new QLabel(u"pt"_s)});
}

QWidget* widthRow(const QString& widthKey, const QString& unitKey)
{
    return row({sizeSpin(widthKey), editableChoice(unitKey, SettingLists::Units())}, true);
}

// Forms that stand one below the other keep their fields in one line.
void alignLabelColumns(std::initializer_list<QFormLayout*> forms)
{
    // Two passes: the first finds the widest label hint across all forms, the second gives every
    // label that minimum width, so the field columns start at the same x.
    int width = 0;
    for (const QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // Rows that span both columns have no label item and are skipped.
            if (const QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole))
                width = std::max(width, label->widget()->sizeHint().width());
        }
    }
    for (const QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (const QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole))
                label->widget()->setMinimumWidth(width);
        }
    }
}

QWidget* fontsAndColorsPage()
{
    QFormLayout* fonts = formLayout();
    fonts->addRow(u"Schriftart Überschrift:"_s, sizeRow(u"cboFontHeader"_s, u"edtSizeHeader"_s));
    fonts->addRow(u"Schriftart Formular:"_s, sizeRow(u"cboFontForm"_s, u"edtSizeForm"_s));

    QFormLayout* table = formLayout();
    QLineEdit* width = lineEdit(u"edtTabWidth"_s);
    // Kept narrow because it holds a number or a percentage.
    width->setMaximumWidth(100);
    width->setToolTip(u"Breite in Pixel oder in Prozent, z. B. 75 %"_s);
    table->addRow(u"Tabellenbreite:"_s, width);
    table->addRow(u"Ausrichtung Tabelle:"_s,
                  row({choice(u"cboTabAusrichtung"_s, alignmentTexts())}, true));
    table->addRow(u"Hintergrundbild:"_s, lineEdit(u"edtBGPicture"_s));

    QFormLayout* colors = formLayout();
    colors->addRow(u"Farbe Überschrift:"_s, color(u"edtHeaderColor"_s));
    colors->addRow(u"Farbe Text:"_s, color(u"edtTextColor"_s));
    colors->addRow(u"Hintergrund:"_s, color(u"edtHGColor"_s));
    colors->addRow(u"Tabellenkopf:"_s, color(u"edtTabKopfColor"_s));
    colors->addRow(u"Tabellenhintergrund:"_s, color(u"edtTabColor"_s));

    auto* left = new QVBoxLayout;
    left->addWidget(group(u"Schriftart"_s, fonts));
    left->addWidget(group(u"Tabelle"_s, table));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(group(u"Farben"_s, colors));
    right->addStretch(1);

    auto* page = new QWidget;
    page->setObjectName(u"tsSchriftTabelleFarben"_s);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    // Only the left column has stretch factor 1, so extra width goes to it and the colours column
    // keeps its hint width.
    layout->addLayout(right);
    return page;
}

// The rows the form fields and the buttons share in their own design:
// background, colour, border style and border width with its unit.
QFormLayout* borderDesignRows(const QString& background, const QString& foreground,
                              const QString& border, const QString& width, const QString& widthUnit)
{
    QFormLayout* rows = formLayout();
    // Without margins, the rows sit flush in the panel widget that holds them.
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addRow(u"Hintergrund:"_s, color(background));
    rows->addRow(u"Farbe:"_s, color(foreground));
    rows->addRow(u"Rahmen:"_s, row({editableChoice(border, SettingLists::BorderStyles())}, true));
    rows->addRow(u"Stärke:"_s, widthRow(width, widthUnit));
    return rows;
}

} // namespace

QWidget* SettingsPages::createDesignPage(QWidget* parent)
{
    // Form fields and buttons share these first four rows; the rows that only fields have follow.
    QFormLayout* fieldDesign =
        borderDesignRows(u"edtHGFormField"_s, u"edtColorFormField"_s, u"edtRahmenFormField"_s,
                         u"edtStaerkeFormField"_s, u"cboRahmenFormField"_s);
    fieldDesign->addRow(u"Schriftart:"_s,
                        editableChoice(u"cboFontFormField"_s, SettingLists::Fonts()));
    fieldDesign->addRow(u"Größe:"_s, widthRow(u"edtSizeFormField"_s, u"cboSchriftFormEinheit"_s));
    m_fieldDesign = new QWidget;
    m_fieldDesign->setObjectName(u"pnlDesignFormField"_s);
    m_fieldDesign->setLayout(fieldDesign);

    m_standardField = checkBox(u"cboStandardFeld"_s, u"Standarddesign?"_s);
    auto* field = new QVBoxLayout;
    field->addWidget(m_standardField);
    field->addWidget(m_fieldDesign);
    field->addStretch(1);

    QFormLayout* buttonDesign =
        borderDesignRows(u"edtHintergrundButton"_s, u"edtFarbeButton"_s, u"cboRahmenButton"_s,
                         u"edtStaerkeButton"_s, u"cboStaerkeRahmen"_s);
    buttonDesign->addRow(u"Schriftfarbe Text:"_s, color(u"colorButtonFontColor"_s));
    m_buttonDesign = new QWidget;
    m_buttonDesign->setObjectName(u"pnlDesignButton"_s);
    m_buttonDesign->setLayout(buttonDesign);

    // The check boxes of the optional buttons label their caption edits.
    QFormLayout* captions = formLayout();
    captions->addRow(u"Senden:"_s, lineEdit(u"edtSendenButton"_s));
    m_resetButton = checkBox(u"chkResetButton"_s, u"Zurücksetzen:"_s);
    m_resetButton->setToolTip(u"Button zum Zurücksetzen des Formulars anzeigen"_s);
    m_resetCaption = lineEdit(u"edtCancelButton"_s);
    // A check box in the label role puts it in the label column, so its caption edit lines up with
    // the Senden edit above.
    captions->addRow(m_resetButton, m_resetCaption);
    m_printButton = checkBox(u"chkPrintButton"_s, u"Drucken:"_s);
    m_printButton->setToolTip(u"Button zum Drucken des Formulars anzeigen"_s);
    m_printCaption = lineEdit(u"edtPrint"_s);
    captions->addRow(m_printButton, m_printCaption);

    // This runs after every row is added, since only then are all label hints known; the field and
    // button columns get the same label width, and the caption rows line up under the button rows.
    alignLabelColumns({fieldDesign, buttonDesign, captions});

    m_standardButton = checkBox(u"cboStandardButton"_s, u"Standarddesign?"_s);
    auto* button = new QVBoxLayout;
    button->addWidget(m_standardButton);
    button->addWidget(m_buttonDesign);
    button->addLayout(captions);
    button->addStretch(1);

    auto* buttonsAndFields = new QWidget;
    buttonsAndFields->setObjectName(u"tsButtonFelder"_s);
    auto* columns = new QHBoxLayout(buttonsAndFields);
    // Both groups have stretch 1 and share the width equally.
    columns->addWidget(group(u"Einstellungen Formularfeld"_s, field), 1);
    columns->addWidget(group(u"Einstellungen Button"_s, button), 1);

    auto* designTabs = new QTabWidget;
    designTabs->setObjectName(u"pcDesign"_s);
    designTabs->addTab(fontsAndColorsPage(), u"Schriftart, Tabelle, Farben"_s);
    designTabs->addTab(buttonsAndFields, u"Einstellungen Button und Felder"_s);

    auto* formTypeLabel = new QLabel(u"Formulartyp:"_s);
    QComboBox* formType = choice(u"ComboFormType"_s, SettingLists::FormTypes());
    formTypeLabel->setBuddy(formType);

    auto* page = new QWidget(parent);
    page->setObjectName(u"tsDesign"_s);
    auto* layout = new QVBoxLayout(page);
    // The design tabs take all spare height; the form type row stays at its hint height below
    // them.
    layout->addWidget(designTabs, 1);
    layout->addWidget(row({formTypeLabel, formType}, true));
    return page;
}
