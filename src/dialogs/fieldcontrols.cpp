/*
 * Builds the shared parts of the field dialogs: form layouts, captions, hints, group boxes, rows
 * with a line edit or check box, and the OK/Abbrechen buttons. Each row helper creates the
 * control, makes a caption named after the control and tagged through SetTag, and adds both to a
 * QFormLayout. showRow and alignLabels later find controls and labels again through those form
 * layouts, so they rely on rows built this way. addButtons wires OK to accept and Abbrechen to
 * reject on the given dialog.
 */
#include "dialogs/fieldcontrols.h"

#include "widgets/dialogkeys.h"
#include "widgets/translateform.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace FieldControls {

QFormLayout* formLayout()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fields grow to fill the column, unless they have a fixed size, as the boxes from addShortRow
    // do.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QLabel* label(const QString& name, const QString& text, int tag, QWidget* buddy)
{
    auto* caption = new QLabel(text);
    caption->setObjectName(name);
    SetTag(caption, tag);
    // Through the buddy, the caption's mnemonic moves the focus to the control.
    caption->setBuddy(buddy);
    return caption;
}

QLabel* note(const QString& name, const QString& text, int tag)
{
    auto* hint = new QLabel(text);
    hint->setObjectName(name);
    SetTag(hint, tag);
    hint->setWordWrap(true);
    // A form may give a wrapped text more height than it takes; the text
    // stays under the control it explains.
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = hint->font();
    // Scales the current size: for example, a 10 pt font becomes 9 pt.
    font.setPointSizeF(font.pointSizeF() * 0.9);
    hint->setFont(font);
    hint->setForegroundRole(QPalette::PlaceholderText);
    return hint;
}

QGroupBox* group(const QString& name, const QString& title, int tag, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    SetTag(box, tag);
    box->setLayout(layout);
    return box;
}

QLineEdit* addLineRow(QFormLayout* form, const QString& name, const QString& caption, int tag)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // mid(3) drops a three-letter prefix: "edtFelder" gives "lblFelder". The tag goes on the
    // caption, not on the edit.
    form->addRow(label(u"lbl"_s + name.mid(3), caption, tag, edit), edit);
    return edit;
}

QLineEdit* addShortRow(QFormLayout* form, const QString& name, const QString& caption, int tag,
                       QLabel* hint)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // Room for seven zeros, plus 16 pixels for the frame and padding.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(u"0000000"_s) + 16);
    QLabel* rowLabel = label(u"lbl"_s + name.mid(3), caption, tag, edit);
    if (!hint) {
        form->addRow(rowLabel, edit);
        return edit;
    }
    // Beside the edit, the hint is centred vertically, overriding the top alignment that note
    // sets.
    hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* beside = new QHBoxLayout;
    beside->addWidget(edit);
    beside->addWidget(hint, 1);
    form->addRow(rowLabel, beside);
    return edit;
}

QCheckBox* addCheckRow(QFormLayout* form, const QString& name, const QString& caption, int tag)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    SetTag(box, tag);
    // The box spans the whole row and its caption is its own text, so the tag goes on the box
    // itself.
    form->addRow(box);
    return box;
}

void addNoteRow(QFormLayout* form, QLabel* note)
{
    // A form lays a wrapped text out at its preferred width, which is far
    // narrower than the column; wrapped at about the column's width, the
    // text takes no more lines than it shows.
    note->setMinimumWidth(qMax(note->minimumWidth(), 300));
    // The empty caption leaves the label column blank, so the hint lines up under the previous
    // row's field.
    form->addRow(QString(), note);
}

QLineEdit* addChoicesRow(QFormLayout* form)
{
    QLineEdit* choices = addLineRow(form, u"edtFelder"_s, u"Auswahlwerte:"_s, 255);
    addNoteRow(form, note(u"Label2"_s,
                          u"Bitte tragen Sie hier die Werte ein, die zur Auswahl stehen "
                          u"sollen, getrennt durch das Zeichen „#“."_s,
                          257));
    return choices;
}

void showRow(QWidget* control, bool visible)
{
    // Handles only controls whose parent's layout is a form; for any other control, nothing
    // changes.
    auto* form = qobject_cast<QFormLayout*>(control->parentWidget()->layout());
    if (!form)
        return;
    if (form->indexOf(control) >= 0) {
        form->setRowVisible(control, visible);
        return;
    }
    // A control with a hint beside it shares its row with the hint.
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
        if (field && field->layout() && field->layout()->indexOf(control) >= 0) {
            form->setRowVisible(row, visible);
            return;
        }
    }
}

void alignLabels(QWidget* container)
{
    // findChildren also finds the forms inside nested group boxes. Only label cells that hold a
    // widget count, so check-box rows and hint rows are left out. For example, labels of 80 and
    // 120 px all get at least 120.
    const QList<QFormLayout*> forms = container->findChildren<QFormLayout*>();
    int width = 0;
    QList<QWidget*> labels;
    for (QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            if (item && item->widget()) {
                labels.append(item->widget());
                width = qMax(width, item->widget()->sizeHint().width());
            }
        }
    }
    for (QWidget* label : std::as_const(labels))
        label->setMinimumWidth(width);
}

void addButtons(QDialog* dialog, QBoxLayout* layout)
{
    auto* ok = new QPushButton(u"OK"_s, dialog);
    ok->setObjectName(u"btnOK"_s);
    ok->setDefault(true);
    SetTag(ok, 155);
    auto* cancel = new QPushButton(u"Abbrechen"_s, dialog);
    cancel->setObjectName(u"btnCancel"_s);
    // With auto-default off, Abbrechen does not become the default button when it gets the focus.
    cancel->setAutoDefault(false);
    SetTag(cancel, 156);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    EnterPressesFocusedButton(dialog);

    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

} // namespace FieldControls
