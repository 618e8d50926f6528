#include "widgets/errormessagedialog.h"

#include "widgets/icons.h"
#include "widgets/translateform.h"
#include "widgets/userinteraction.h"
#include "widgets/dialogkeys.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A sad smiley 48 units wide, drawn here rather than shipped as an image, so
// it stays sharp at any scale.
void paintSadSmiley(QPainter& painter)
{
    QRadialGradient face(QPointF(19, 16), 30);
    face.setColorAt(0, QColor(0xFF, 0xEB, 0x7A));
    face.setColorAt(1, QColor(0xF5, 0xB8, 0x1F));
    painter.setPen(QPen(QColor(0x8A, 0x5A, 0x00), 2));
    painter.setBrush(face);
    painter.drawEllipse(QRectF(3, 3, 42, 42));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x30, 0x00));
    painter.drawEllipse(QRectF(15, 16, 5, 7));
    painter.drawEllipse(QRectF(28, 16, 5, 7));

    QPainterPath mouth;
    mouth.moveTo(15, 36);
    mouth.quadTo(24, 27, 33, 36);
    painter.setPen(QPen(QColor(0x4A, 0x30, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);

    QPainterPath tear;
    tear.moveTo(31.5, 24);
    tear.cubicTo(29, 29, 30, 31, 31.5, 31);
    tear.cubicTo(33, 31, 34, 29, 31.5, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4F, 0x9D, 0xE8));
    painter.drawPath(tear);
}

} // namespace

QString ContactPageUrl()
{
    return u"https://www.ordivo.de/kontakt"_s;
}

TErrorMessageDialog::TErrorMessageDialog(QWidget* owner, const QString& errorText,
                                         const QString& details)
    : QDialog(owner)
{
    setObjectName(u"TErrorMessageDialog"_s);
    setWindowTitle(u"Fehler"_s);
    SetTag(this, 289);

    auto* smiley = new QLabel(this);
    smiley->setObjectName(u"ImageSadLookingSmiley"_s);
    smiley->setPixmap(DrawnPicture(48, devicePixelRatioF(), 48, paintSadSmiley));
    smiley->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* sorry = new QLabel(u"Leider ist ein Fehler aufgetreten:"_s, this);
    sorry->setObjectName(u"LabelSorryEntry"_s);
    SetTag(sorry, 290);

    m_error = new QLabel(errorText, this);
    m_error->setObjectName(u"LabelError"_s);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont errorFont = m_error->font();
    errorFont.setPixelSize(21);
    m_error->setFont(errorFont);

    auto* internalInfo = new QLabel(u"Interne Information:"_s, this);
    internalInfo->setObjectName(u"LabelInternalInfo"_s);
    SetTag(internalInfo, 291);

    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(u"MemoInternalMessage"_s);
    m_details->setReadOnly(true);
    m_details->setPlainText(details);
    internalInfo->setBuddy(m_details);

    auto* info = new QLabel(u"Kontaktieren Sie uns, wenn der Fehler weiterhin besteht. "
                            u"Kopieren Sie dazu die internen Informationen."_s,
                            this);
    info->setObjectName(u"LabelInfo"_s);
    info->setWordWrap(true);
    SetTag(info, 292);

    auto* contact = new QPushButton(u"Kontakt"_s, this);
    contact->setObjectName(u"ButtonContact"_s);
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
    connect(contact, &QPushButton::clicked, this,
            [] { userInteraction().openUrl(QUrl(ContactPageUrl())); });
    EnterPressesFocusedButton(this);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(sorry);
    heading->addWidget(m_error);
    heading->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(smiley, 0, Qt::AlignTop);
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

    setFixedSize(500, 340);
}

void TErrorMessageDialog::ShowError(QWidget* owner, const QString& errorText,
                                    const QString& details)
{
    TErrorMessageDialog dialog(owner, errorText, details);
    dialog.exec();
}

void TErrorMessageDialog::showEvent(QShowEvent* event)
{
    TranslateForm(this);
    QDialog::showEvent(event);
}
