#pragma once

#include <QDialog>
#include <QString>

class OrderFormProject;
class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class TFormField;
class TFrameCookie;
class TMandatoryCheck;

// A UI text by key in the current interface language (lang.ini).
QString FieldDialogText(const QString& key);

// The building blocks the field dialogs share. Every caption that lang.ini
// translates carries its tag; a label names its control as buddy.
namespace FieldControls {

QFormLayout* formLayout();
QLabel* label(const QString& name, const QString& text, int tag, QWidget* buddy);
// A word-wrapped hint in a smaller type.
QLabel* note(const QString& name, const QString& text, int tag);
QGroupBox* group(const QString& name, const QString& title, int tag, QLayout* layout);

// A labelled row; the label takes the control's name with "lbl" for its
// prefix ("edtName" gives "lblName").
QLineEdit* addLineRow(QFormLayout* form, const QString& name, const QString& caption, int tag);
// The same for a number typed as text, in a narrow box with an optional
// hint beside it.
QLineEdit* addShortRow(QFormLayout* form, const QString& name, const QString& caption, int tag,
                       QLabel* hint = nullptr);
QCheckBox* addCheckRow(QFormLayout* form, const QString& name, const QString& caption, int tag);
// A hint under the control of the row before.
void addNoteRow(QFormLayout* form, QLabel* note);
// The row "Auswahlwerte:" of a field with choices (`felder`), with its hint
// on the "#" between them.
QLineEdit* addChoicesRow(QFormLayout* form);
// Shows or hides a control of a form row together with its label.
void showRow(QWidget* control, bool visible);
// Gives the labels of every form in `container` the width of the widest,
// so the controls of stacked groups line up.
void alignLabels(QWidget* container);

// "OK" and "Abbrechen" at the foot of the dialog.
void addButtons(QDialog* dialog, QBoxLayout* layout);

// Which characters a field name may hold, as the name box explains it.
QString NameRuleText();
// Field names start with a letter or "_" and go on with letters, digits and
// "_": the key filter refuses every other typed character (digits while the
// box is empty), and an edit by other means loses the characters that are
// never in a name. Whenever a character is dropped, or digits lead, `hint`
// (under the box) shows the rule and a tooltip tells it at the box.
void InstallNameKeyFilter(QLineEdit* edit, QLabel* hint);
// Only the digits 0 to 9 are typed; backspace is refused as well.
void InstallDigitKeyFilter(QLineEdit* edit);

} // namespace FieldControls

// The frame of the dialogs that edit a named form field: the name box with
// its key filter and its checks on "OK", the pages, translation on showing
// and the controls the Bootstrap layout has no use for.
class FieldDialog : public QDialog
{
    Q_OBJECT

public:
    // Position of the edited field in the form's field list, -1 for a new
    // field; the name check lets that field keep its own name.
    int editIndex = -1;

    // "OK": closes only when CheckOnOk passes; otherwise the dialog stays
    // open and nothing is stored.
    void accept() override;

protected:
    FieldDialog(OrderFormProject& project, QWidget* parent);

    // A page of the dialog; the first one created is shown on every showing.
    QVBoxLayout* addPage(const QString& name, const QString& title, int tag);
    // The group "Feldeinstellungen" on `page`, with its first rows: the name
    // and the caption (`beschriftung`).
    QFormLayout* addFieldSettings(QBoxLayout* page,
                                  const QString& nameCaption = QStringLiteral("Name"),
                                  const QString& caption = QStringLiteral("Beschriftung"));
    // The row of the text after the field (`beschriftungnach`).
    void addTextAfterRow(QFormLayout* rows, const QString& name = QStringLiteral("edtTextNach"),
                         const QString& caption = QStringLiteral("Text nach Feld:"));
    // The group "Überprüfung" (`pflicht`, `meldung`) at the foot of `page`.
    void addMandatoryCheck(QBoxLayout* page);
    // The page "Erweitert" holding the cookie frame, below `above` if given;
    // a dialog that puts more under the frame takes the page and closes it
    // with a stretch itself.
    void addCookiePage(QVBoxLayout** page = nullptr, QWidget* above = nullptr);
    // Lays the dialog out: the pages (or `body` for a dialog without pages)
    // above the buttons.
    void finishLayout(QLayout* body = nullptr);

    // The properties every field has, in as far as this dialog has controls
    // for them: without a text-after row, the group "Überprüfung" or the
    // cookie page those properties are the dialog's own business.
    void resetBase();
    void loadBase(const TFormField& field);
    void saveBase(TFormField& field) const;

    // The tests run on "OK"; false keeps the dialog open.
    virtual bool CheckOnOk();
    // The empty name and the name of another field are refused, each with
    // its message; both can be shown one after the other.
    bool CheckName();
    // Back to the first page (unless the dialog keeps its page) and into the
    // name box, after a refused name.
    void showNameBox();
    // Hides the controls the Bootstrap markup does not use.
    virtual void applyFormType(bool bootstrap);

    void showEvent(QShowEvent* event) override;

    OrderFormProject& m_project;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_name = nullptr;
    // Why a typed character did not go into the name; shown until the
    // dialog is opened again.
    QLabel* m_nameHint = nullptr;
    QLineEdit* m_beschriftung = nullptr;
    QLineEdit* m_textNach = nullptr;
    TMandatoryCheck* m_mandatory = nullptr;
    TFrameCookie* m_cookie = nullptr;
    // The dropdown dialog stays on the page it showed last.
    bool m_keepsPage = false;
};
