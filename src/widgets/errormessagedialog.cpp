/*
 * Builds the error dialog at a fixed width: the icon beside a heading block, then the details box,
 * a contact hint and the button row. Captions carry tags through SetTag, and showEvent runs
 * TranslateForm, so the German texts set here give way to the language file's texts each time the
 * dialog is shown. The error and reason labels get no tag, so translation leaves the caller's
 * texts alone. The copy button puts the details on the clipboard, while "Kontakt" only emits
 * contactRequested.
 */
#include "widgets/errormessagedialog.h"

#include "widgets/translateform.h"
#include "widgets/dialogkeys.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

QString ContactPageUrl()
{
    // Returns a constant; nothing in this dialog opens it.
    return u"https://www.ordivo.de/kontakt"_s;
}

TErrorMessageDialog::TErrorMessageDialog(QWidget* owner, const QString& errorText,
                                         const QString& details, const QString& reason)
    : QDialog(owner)
{
    setObjectName(u"TErrorMessageDialog"_s);
    setWindowTitle(u"Fehler"_s);
    // The dialog is a window, so TranslateForm replaces the window title from this tag.
    SetTag(this, 289);

    // The error icon of the system, as every other error box of the desktop
    // shows it.
    auto* icon = new QLabel(this);
    icon->setObjectName(u"ImageError"_s);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(48, 48, QIcon::Normal));
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* sorry = new QLabel(u"Leider ist ein Fehler aufgetreten:"_s, this);
    sorry->setObjectName(u"LabelSorryEntry"_s);
    SetTag(sorry, 290);

    m_error = new QLabel(errorText, this);
    m_error->setObjectName(u"LabelError"_s);
    // Plain text, so characters that look like markup in an error message show as they were
    // passed.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont errorFont = m_error->font();
    errorFont.setPixelSize(21);
    m_error->setFont(errorFont);

    auto* explanation = new QLabel(reason, this);
    explanation->setObjectName(u"LabelReason"_s);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden when no reason is given, so the heading block closes up.
    explanation->setVisible(!reason.isEmpty());

    auto* internalInfo = new QLabel(u"Details:"_s, this);
    internalInfo->setObjectName(u"LabelInternalInfo"_s);
    SetTag(internalInfo, 291);

    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(u"MemoInternalMessage"_s);
    m_details->setReadOnly(true);
    m_details->setPlainText(details);
    // With a buddy, TranslateForm's label handling ends this caption in one colon.
    internalInfo->setBuddy(m_details);

    auto* info = new QLabel(u"Kontaktieren Sie uns, wenn der Fehler weiterhin besteht. "
                            u"Kopieren Sie dazu die Details."_s,
                            this);
    info->setObjectName(u"LabelInfo"_s);
    info->setWordWrap(true);
    SetTag(info, 292);

    auto* contact = new QPushButton(u"Kontakt"_s, this);
    contact->setObjectName(u"ButtonContact"_s);
    // Neither side button becomes default on focus; EnterPressesFocusedButton makes Enter press
    // whichever button has the focus, and OK otherwise.
    contact->setAutoDefault(false);
    SetTag(contact, 294);
    auto* copy = new QPushButton(u"Fehlermeldung kopieren"_s, this);
    copy->setObjectName(u"ButtonCopy"_s);
    copy->setAutoDefault(false);
    SetTag(copy, 293);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"ButtonOK"_s);
    ok->setDefault(true);
    SetTag(ok, 155);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_details->toPlainText()); });
    connect(contact, &QPushButton::clicked, this, &TErrorMessageDialog::contactRequested);
    EnterPressesFocusedButton(this);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(sorry);
    heading->addWidget(m_error);
    heading->addWidget(explanation);
    heading->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(heading, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contact);
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(internalInfo);
    layout->addWidget(m_details, 1);
    layout->addWidget(info);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // Fixed, but tall enough for the whole explanation at this width.
    constexpr int width = 520;
    m_details->setMinimumHeight(90);
    // Makes the layout work out its sizes now, before the dialog is shown, so totalHeightForWidth
    // counts every row, including the details box's minimum of 90.
    layout->activate();
    // Never lower than 340; a long reason wrapping at 520 pixels makes the dialog taller.
    setFixedSize(width, std::max(340, layout->totalHeightForWidth(width)));
}

void TErrorMessageDialog::showEvent(QShowEvent* event)
{
    // Translated on each show, before the base class shows the dialog.
    TranslateForm(this);
    QDialog::showEvent(event);
}
