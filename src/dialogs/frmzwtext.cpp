/*
 * Edits the text shown between fields: a plain-text box inside a group, plus buttons from
 * FieldControls. It derives from QDialog, not FieldDialog, so it has no name rows, no pages and no
 * check on OK. Loading turns CRLF into LF, and saving goes through MemoLines.
 */
#include "dialogs/frmzwtext.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/translateform.h"
#include "dialogs/dialogvalues.h"
#include "dialogs/fielddialog.h"
#include "model/textfields.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmZwText::TfrmZwText(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frmZwText"_s);
    TitleAfterKind(this, FieldKind::IntermediateText);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(u"edtZwischentext"_s);
    // Tab moves the focus instead of inserting a tab character, so the buttons stay reachable from
    // the keyboard.
    m_text->setTabChangesFocus(true);
    auto* inner = new QVBoxLayout;
    inner->addWidget(m_text);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FieldControls::group(u"GroupBoxZwText"_s,
                                           u"Einstellungen Zwischentext (HTML-Code erlaubt)"_s, 268,
                                           inner),
                      1);
    FieldControls::addButtons(this, layout);
    resize(480, 300);
}

void TfrmZwText::ResetControls()
{
    m_text->clear();
}

void TfrmZwText::LoadFromObject(const TZwField& field)
{
    QString text = field.beschriftung;
    // The field is const, so a copy is changed: each "\r\n" pair becomes "\n", and a lone "\r" is
    // kept.
    m_text->setPlainText(text.replace(u"\r\n"_s, u"\n"_s));
}

void TfrmZwText::SaveToObject(TZwField& field) const
{
    field.beschriftung = MemoLines(m_text);
}

void TfrmZwText::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Translation and focus run each time the dialog is opened by the program, but not on
        // spontaneous shows from the window system.
        TranslateForm(this);
        m_text->setFocus();
    }
    QDialog::showEvent(event);
}
