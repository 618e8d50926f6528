/*
 * Builds the program's fixed-size information dialog: a styled panel holding a picture painted at
 * run time beside a column of labels, with an OK button under it that accepts the dialog. The
 * constructor hands paintProductPicture to DrawnPicture as a callback, together with the dialog's
 * device pixel ratio, so no image file is read. The contact lines come from makerLabel, which
 * makes their text selectable with the mouse. The version text is read from ProgramVersion when
 * the dialog is built.
 */
#include "dialogs/aboutbox.h"

#include "widgets/icons.h"
#include "common/version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// An order form with a tick, 64 units wide: drawn here so no image file has
// to ship.
void paintProductPicture(QPainter& painter)
{
    // The sheet with a folded corner.
    QPainterPath sheet;
    // The outline runs clockwise from the top left. The diagonal from (40,4) to (52,16) cuts off a
    // corner 12 units on each side, which the next path fills as the fold.
    sheet.moveTo(10, 4);
    sheet.lineTo(40, 4);
    sheet.lineTo(52, 16);
    sheet.lineTo(52, 58);
    sheet.lineTo(10, 58);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x2B, 0x5C, 0x8A), 2));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    // The fold path is left open: the brush fills the implied closing edge, so the triangle
    // (40,4)-(40,16)-(52,16) is filled, while the pen strokes only its two drawn edges.
    QPainterPath corner;
    corner.moveTo(40, 4);
    corner.lineTo(40, 16);
    corner.lineTo(52, 16);
    painter.setBrush(QColor(0xD6, 0xE4, 0xF2));
    painter.drawPath(corner);

    // Form rows: a label line and an input box each.
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        const qreal y = 22 + row * 10;
        painter.setBrush(QColor(0x9A, 0xB3, 0xCC));
        painter.drawRoundedRect(QRectF(15, y, 10, 3), 1, 1);
        painter.setBrush(QColor(0xE3, 0xEC, 0xF5));
        painter.drawRoundedRect(QRectF(28, y - 1.5, 19, 6), 1.5, 1.5);
    }

    // The order button.
    painter.setBrush(QColor(0xE8, 0x7A, 0x1E));
    // The pen is still off from the rows. The button spans y 50 to 55, below the last input box,
    // which ends at 42 - 1.5 + 6 = 46.5.
    painter.drawRoundedRect(QRectF(15, 50, 17, 5), 2, 2);

    // The tick of a sent order.
    painter.setBrush(QColor(0x2E, 0x9E, 0x4F));
    // The circle runs from (38,40) to (60,62), so it laps over the sheet's lower right edge (x 52,
    // y 58) and stays inside the 64-unit square.
    painter.drawEllipse(QRectF(38, 40, 22, 22));
    QPainterPath tick;
    tick.moveTo(43.5, 51);
    tick.lineTo(47.5, 55);
    tick.lineTo(54.5, 46.5);
    // The tick is a stroke only, so the brush is cleared before drawing it.
    painter.setPen(QPen(Qt::white, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

QLabel* makerLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Selectable but not editable, so the contact lines can be copied out of the dialog.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TAboutBox"_s);
    setWindowTitle(u"Info"_s);

    auto* panel = new QFrame(this);
    panel->setObjectName(u"Panel"_s);
    panel->setFrameShape(QFrame::StyledPanel);
    // The selector #Panel limits the frame style to this one frame. The second rule lets the
    // panel's background show through its labels.
    panel->setStyleSheet(u"#Panel { background: #F5F8FC; border: 1px solid #C9D6E3; "
                         u"border-radius: 4px; } #Panel QLabel { background: transparent; }"_s);

    auto* picture = new QLabel(panel);
    picture->setObjectName(u"Image1"_s);
    picture->setPixmap(DrawnPicture(64, devicePixelRatioF(), 64, paintProductPicture));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* productName = new QLabel(u"Ordivo"_s, panel);
    productName->setObjectName(u"ProductName"_s);
    QFont nameFont(u"Arial"_s);
    nameFont.setPixelSize(23);
    nameFont.setBold(true);
    productName->setFont(nameFont);

    auto* version = new QLabel(u"Version"_s, panel);
    version->setObjectName(u"LabelVersion"_s);
    // The label's own text is read back, and the version is joined to it with a single space.
    version->setText(version->text() + u' ' + ProgramVersion());

    // The name and version sit 3 px apart, then a 14 px gap comes before the contact lines. The
    // closing stretch keeps them all at the top.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(productName);
    texts->addWidget(version);
    texts->addSpacing(14);
    texts->addWidget(makerLabel(u"LabelCompany"_s, u"Ordivo-Team"_s, panel));
    texts->addWidget(makerLabel(u"LabelWebsite"_s, u"www.ordivo.de"_s, panel));
    texts->addWidget(makerLabel(u"LabelMail"_s, u"info@ordivo.de"_s, panel));
    texts->addStretch();

    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(18, 18, 18, 18);
    panelLayout->setSpacing(18);
    panelLayout->addWidget(picture, 0, Qt::AlignTop);
    // Stretch factor 1 gives the text column all the spare width, while the picture keeps its own
    // size.
    panelLayout->addLayout(texts, 1);

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"OKButton"_s);
    // As the default button, OK also answers Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(panel, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    // Fixed at 330 × 230, so the dialog cannot be resized and its contents must fit that size.
    setFixedSize(330, 230);
}
