#pragma once

#include <QGroupBox>
#include <QWidget>

class QCheckBox;
class QFormLayout;
class QLineEdit;

// "Daten nach Absenden in Cookie speichern": the field's `Cookie`, with a
// note on what it spares the customer.
class TFrameCookie : public QWidget
{
    Q_OBJECT

public:
    explicit TFrameCookie(QWidget* parent = nullptr);

    bool Cookie() const;
    void SetCookie(bool cookie);

private:
    QCheckBox* m_cookie;
};

// The group "Überprüfung": the field's mandatory flag (`pflicht`) and the
// message shown when the check fails (`meldung`).
class TMandatoryCheck : public QGroupBox
{
    Q_OBJECT

public:
    explicit TMandatoryCheck(QWidget* parent = nullptr);

    bool Pflicht() const;
    void SetPflicht(bool pflicht);
    QString Meldung() const;
    void SetMeldung(const QString& meldung);

    // The rows of the group, for a dialog that checks more than "entered".
    QFormLayout* Rows() const { return m_rows; }

private:
    QFormLayout* m_rows;
    QCheckBox* m_pflicht;
    QLineEdit* m_meldung;
};

// The rows after "Text nach Feld" of a field typed into on one line:
// "Vorgabewert", "Größe", "max. Länge" and "Vorgabewert löschen beim
// bearbeiten?". The single-line and the password field (TEinzField,
// TPassField) hold these four properties alike.
class LineEntryRows
{
public:
    void AddTo(QFormLayout* rows);

    void Reset();
    template <class Field> void Load(const Field& field);
    template <class Field> void Save(Field& field) const;

    // The Bootstrap layout has no use for the size.
    void ShowSize(bool visible);

private:
    QLineEdit* m_vorgabewert = nullptr;
    QLineEdit* m_groesse = nullptr;
    QLineEdit* m_laenge = nullptr;
    QCheckBox* m_vorgabeLoeschen = nullptr;
};
