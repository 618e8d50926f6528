/*
 * Edits a multi-line text field. The settings page adds a default value, height, width and the
 * option to clear the default while editing. A separate "Zeichenbegrenzung" group holds the
 * maximum character count, the counter switch and its caption, and is passed to addCookiePage
 * instead of being added to the settings page. Every value passes as text or as a boolean between
 * the controls and TMehrzField, unchanged. applyFormType hides the width row and the whole limit
 * group when bootstrap is true.
 */
#include "dialogs/frmmehrzfield.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "model/textfields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmMehrzField::TfrmMehrzField(OrderFormProject& project, QWidget* parent)
    : FieldDialog(project, parent)
{
    setObjectName(u"frmMehrzField"_s);
    TitleAfterKind(this, FieldKind::MultiLine);

    QVBoxLayout* page = addPage(u"tsEinstellungen"_s, u"Einstellungen"_s, 16);
    QFormLayout* rows = addFieldSettings(page);
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert"_s, 236);
    m_hoehe = FieldControls::addShortRow(rows, u"edtHoehe"_s, u"Höhe"_s, 195);
    m_breite = FieldControls::addShortRow(rows, u"edtBreite"_s, u"Breite"_s, 196);
    addTextAfterRow(rows);
    m_vorgabeLoeschen = FieldControls::addCheckRow(rows, u"chkVorgabeLoeschen"_s,
                                                   u"Vorgabewert beim Bearbeiten löschen?"_s, 237);
    addMandatoryCheck(page);

    // The form layout is created on its own and handed to the group first; the rows added to it
    // afterwards still appear inside the group.
    QFormLayout* limit = FieldControls::formLayout();
    m_charsLeft = FieldControls::group(u"GroupBoxCharsLeft"_s, u"Zeichenbegrenzung"_s, 259, limit);
    m_maxZeichen = FieldControls::addShortRow(
        limit, u"edtMaxZeichen"_s, u"Anzahl Zeichen:"_s, 260,
        FieldControls::note(u"Label1"_s, u"* leer für keine Begrenzung"_s, 262));
    m_zeichenUebrig = FieldControls::addCheckRow(limit, u"chkZeichenUebrig"_s,
                                                 u"Anzeige verbleibender Zeichen"_s, 261);
    m_zeichenUebrigText =
        FieldControls::addLineRow(limit, u"edtZeichenUebrig"_s, u"Beschriftung:"_s, 0);
    addCookiePage(nullptr, m_charsLeft);

    finishLayout();
    ResetControls();
}

void TfrmMehrzField::ResetControls()
{
    resetBase();
    m_vorgabewert->clear();
    m_hoehe->setText(u"5"_s);
    m_breite->setText(u"40"_s);
    m_vorgabeLoeschen->setChecked(false);
    // Cleared rather than set to 0: as the note on the row says, empty means no limit, so a reset
    // field has no limit.
    m_maxZeichen->clear();
    m_zeichenUebrig->setChecked(false);
    // A new field starts with the stock caption. LoadFromObject replaces it with the field's own
    // text, even when that text is empty.
    m_zeichenUebrigText->setText(FieldDialogText(u"txtMultiline0"_s));
}

void TfrmMehrzField::LoadFromObject(const TMehrzField& field)
{
    loadBase(field);
    m_vorgabewert->setText(field.vorgabewert);
    m_hoehe->setText(field.hoehe);
    m_breite->setText(field.breite);
    m_vorgabeLoeschen->setChecked(field.vorgabeloeschen);
    m_maxZeichen->setText(field.maxLaenge);
    m_zeichenUebrig->setChecked(field.zeichenAnzeige);
    m_zeichenUebrigText->setText(field.zeichenAnzeigeText);
}

void TfrmMehrzField::SaveToObject(TMehrzField& field) const
{
    saveBase(field);
    field.vorgabewert = m_vorgabewert->text();
    field.hoehe = m_hoehe->text();
    field.breite = m_breite->text();
    field.vorgabeloeschen = m_vorgabeLoeschen->isChecked();
    field.maxLaenge = m_maxZeichen->text();
    field.zeichenAnzeige = m_zeichenUebrig->isChecked();
    field.zeichenAnzeigeText = m_zeichenUebrigText->text();
}

void TfrmMehrzField::applyFormType(bool bootstrap)
{
    FieldControls::showRow(m_breite, !bootstrap);
    // Hiding the group hides its limit, counter and caption rows together.
    m_charsLeft->setVisible(!bootstrap);
}
