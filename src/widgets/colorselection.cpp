#include "widgets/colorselection.h"

#include "common/colour.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace {

QColor toQColor(quint32 color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

quint32 fromQColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace

TColorSelection::TColorSelection(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_shape(new QFrame(this))
{
    m_edit->setObjectName(u"ColorText"_s);
    // Six digits, with room for a leading "#" as colours are often copied
    // from other pages.
    m_edit->setMaxLength(7);
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"#?[0-9A-Fa-f]{0,6}"_s), m_edit));
    m_shape->setObjectName(u"ColorShape"_s);
    m_shape->setFixedWidth(25);
    m_shape->setAutoFillBackground(true);
    // A plain dark line around it, so that white stands out from the dialog.
    m_shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_shape->setLineWidth(1);
    m_shape->setCursor(Qt::PointingHandCursor);
    m_shape->setToolTip(u"Farbe auswählen"_s);
    m_shape->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_edit);
    layout->addWidget(m_shape);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& typed) {
        const QString text = NormalizeHtmlColour(typed);
        updateSwatch(text);
        emit textChanged(text);
    });
    updateSwatch(QString());
}

QString TColorSelection::Text() const
{
    return NormalizeHtmlColour(m_edit->text());
}

void TColorSelection::SetText(const QString& text)
{
    m_edit->setText(text);
}

QColor TColorSelection::SwatchColor() const
{
    return m_shape->palette().color(QPalette::Window);
}

bool TColorSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_shape && event->type() == QEvent::MouseButtonPress) {
        pickColor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TColorSelection::pickColor()
{
    QPointer<QColorDialog> dialog =
        new QColorDialog(toQColor(TZqRGBToHTML::HtmlToColor(Text())), this);
    m_dialog = dialog;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    m_dialog = nullptr;
    if (accepted)
        SetText(TZqRGBToHTML::ColorToHtml(fromQColor(dialog->selectedColor())));
    delete dialog;
}

void TColorSelection::updateSwatch(const QString& text)
{
    QPalette palette = m_shape->palette();
    palette.setColor(QPalette::Window, toQColor(TZqRGBToHTML::HtmlToColor(text)));
    palette.setColor(QPalette::WindowText, Qt::darkGray);
    m_shape->setPalette(palette);
}
