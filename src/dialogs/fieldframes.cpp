/*
 * Builds the frames that several field dialogs share: the cookie checkbox with its note, the group
 * "Überprüfung" with the mandatory flag and its message, and the rows of a field typed into on one
 * line. Each class only wraps its controls. A dialog creates the controls, fills them from a field
 * and reads them back into it. LineEntryRows is no widget: its pointers stay null until AddTo has
 * put its rows into a form, so AddTo must come before Reset, Load, Save and ShowSize. Load and
 * Save are templates defined here and instantiated for TEinzField and TPassField only.
 */
#include "dialogs/fieldframes.h"

#include "widgets/translateform.h"
#include "dialogs/fieldcontrols.h"
#include "model/textfields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrameCookie::TFrameCookie(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FrameCookie"_s);
    m_cookie = new QCheckBox(u"Daten nach Absenden in Cookie speichern"_s, this);
    m_cookie->setObjectName(u"chkCookie"_s);
    SetTag(m_cookie, 247);
    QLabel* note = FieldControls::note(u"lblCookieNote"_s,
                                       u"Sind die Daten in einem Cookie gespeichert, muss der Kunde\n"
                                       u"sie beim nächsten Aufruf des Formulars nicht noch einmal "
                                       u"eingeben."_s,
                                       248);

    auto* layout = new QVBoxLayout(this);
    // The frame adds no margin of its own, so the checkbox and note sit flush with the rest of the
    // page it is placed on.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cookie);
    layout->addWidget(note);
}

bool TFrameCookie::Cookie() const
{
    return m_cookie->isChecked();
}

void TFrameCookie::SetCookie(bool cookie)
{
    m_cookie->setChecked(cookie);
}

TMandatoryCheck::TMandatoryCheck(QWidget* parent)
    : QGroupBox(u"Überprüfung"_s, parent), m_rows(FieldControls::formLayout())
{
    setObjectName(u"MandatoryCheck"_s);
    SetTag(this, 232);
    setLayout(m_rows);
    m_pflicht = FieldControls::addCheckRow(m_rows, u"chkPflicht"_s, u"Pflichtfeld"_s, 233);
    m_meldung = FieldControls::addLineRow(m_rows, u"edtMeldung"_s, u"Fehlermeldung:"_s, 56);
    FieldControls::addNoteRow(
        m_rows, FieldControls::note(u"lblMeldungNote"_s,
                                    u"Geben Sie eine Fehlermeldung ein. Bleibt das Feld leer, "
                                    u"erscheint eine Standardmeldung."_s,
                                    234));
}

bool TMandatoryCheck::Pflicht() const
{
    return m_pflicht->isChecked();
}

void TMandatoryCheck::SetPflicht(bool pflicht)
{
    m_pflicht->setChecked(pflicht);
}

QString TMandatoryCheck::Meldung() const
{
    return m_meldung->text();
}

void TMandatoryCheck::SetMeldung(const QString& meldung)
{
    m_meldung->setText(meldung);
    // setText leaves the cursor at the end, so a long message would show its tail; moving the
    // cursor to 0 shows its beginning.
    m_meldung->setCursorPosition(0);
}

void LineEntryRows::AddTo(QFormLayout* rows)
{
    m_vorgabewert = FieldControls::addLineRow(rows, u"edtVorgabewert"_s, u"Vorgabewert"_s, 236);
    m_groesse = FieldControls::addShortRow(rows, u"edtGroesse"_s, u"Größe"_s, 84);
    m_laenge = FieldControls::addShortRow(rows, u"edtLaenge"_s, u"max. Länge"_s, 263);
    m_vorgabeLoeschen = FieldControls::addCheckRow(rows, u"chkVorgabeLoeschen"_s,
                                                   u"Vorgabewert beim Bearbeiten löschen?"_s, 237);
}

void LineEntryRows::Reset()
{
    m_vorgabewert->clear();
    // The defaults of a new field are set as text, size 15 and maximum length 100, because these
    // rows hold their numbers as typed strings.
    m_groesse->setText(u"15"_s);
    m_laenge->setText(u"100"_s);
    m_vorgabeLoeschen->setChecked(false);
}

template <class Field> void LineEntryRows::Load(const Field& field)
{
    m_vorgabewert->setText(field.vorgabewert);
    m_groesse->setText(field.groesse);
    m_laenge->setText(field.maxLaenge);
    m_vorgabeLoeschen->setChecked(field.vorgabeloeschen);
}

template <class Field> void LineEntryRows::Save(Field& field) const
{
    field.vorgabewert = m_vorgabewert->text();
    field.groesse = m_groesse->text();
    field.maxLaenge = m_laenge->text();
    field.vorgabeloeschen = m_vorgabeLoeschen->isChecked();
}

// The template bodies live in this file, so only these explicit instantiations exist; another
// field type needs its own line here before it can use Load or Save.
template void LineEntryRows::Load(const TEinzField&);
template void LineEntryRows::Load(const TPassField&);
template void LineEntryRows::Save(TEinzField&) const;
template void LineEntryRows::Save(TPassField&) const;

void LineEntryRows::ShowSize(bool visible)
{
    // showRow hides the label "Größe" together with the box.
    FieldControls::showRow(m_groesse, visible);
}
