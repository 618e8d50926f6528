/*
 * Keeps a hex colour edit and its swatch in step: every text change is turned into its stored form
 * by storedColor, painted on the swatch and given out as textChanged. Typed text is judged only in
 * finishEditing, when the edit loses the focus or gets Enter, and m_accepted holds the last good
 * colour to fall back on. A press on the swatch, caught by the event filter, opens a modal colour
 * dialog whose choice goes back through SetText. Colours travel as quint32 with red in the lowest
 * byte, converted by toQColor and fromQColor.
 */
#include "widgets/colorselection.h"

#include "common/color.h"
#include "widgets/userinteraction.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QColor toQColor(quint32 color)
{
    // Red sits in the lowest byte and blue in the third: 0x0080FF gives red 0xFF, green 0x80 and
    // blue 0x00.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

quint32 fromQColor(const QColor& color)
{
    // Packs in the same byte order as toQColor, so the top byte is always zero.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

bool isHexDigits(const QString& text)
{
    // An empty text passes too, since all_of holds over no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

// The colour as it is stored: six digits for three, the text as it stands
// for anything else.
QString storedColor(const QString& typed)
{
    const QString color = NormalizeHtmlColor(typed);
    // Only a three-digit hex result is widened, so "F80" becomes "FF8800"; "F8" or "FF8800" are
    // returned as NormalizeHtmlColor gives them.
    if (color.size() != 3 || !isHexDigits(color))
        return color;
    QString six;
    for (const QChar digit : color)
        six.append(digit).append(digit);
    return six;
}

bool isColor(const QString& stored)
{
    // Empty counts as a colour so the setting can be cleared; any other text needs exactly six hex
    // digits.
    return stored.isEmpty() || (stored.size() == 6 && isHexDigits(stored));
}

} // namespace

TColorSelection::TColorSelection(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_shape(new QFrame(this))
{
    m_edit->setObjectName(u"ColorText"_s);
    // Six digits, with room for a leading "#" as colours are often copied
    // from other pages.
    m_edit->setMaxLength(7);
    // Partial input such as "F8" passes this validator while typing and is judged only later by
    // finishEditing.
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
    // Both children report to eventFilter: the swatch for clicks, the edit for focus loss and
    // Enter.
    m_shape->installEventFilter(this);
    m_edit->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_edit);
    layout->addWidget(m_shape);

    // Runs for typed and set text alike, so listeners get the stored form: "F80" is reported as
    // "FF8800".
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& typed) {
        const QString text = storedColor(typed);
        updateSwatch(text);
        emit textChanged(text);
    });
    // No textChanged fires while the edit is still empty, so the swatch is painted here for the
    // empty text.
    updateSwatch(QString());
}

QString TColorSelection::Text() const
{
    // Derived from the edit on each call, so a typed value not yet judged is given out as it
    // stands.
    return storedColor(m_edit->text());
}

void TColorSelection::SetText(const QString& text)
{
    m_edit->setText(text);
    // QLineEdit::setText clears the modified flag, so finishEditing leaves a value set here alone,
    // and it becomes the fallback at once.
    m_accepted = Text();
}

void TColorSelection::finishEditing()
{
    // Only what the user typed is judged: a loaded value stays as it is.
    if (!m_edit->isModified())
        return;
    // Kept for the message, as the edit is reset before the text is built.
    const QString typed = NormalizeHtmlColor(m_edit->text());
    const QString stored = Text();
    if (isColor(stored)) {
        // Writes back only when the shown text differs from the stored form, e.g. three digits are
        // shown widened to six.
        if (m_edit->text() != stored)
            SetText(stored);
        m_accepted = stored;
        m_edit->setModified(false);
        return;
    }
    // Back at once, so an OK pressed meanwhile stores the colour kept; the
    // message follows when the focus has settled.
    SetText(m_accepted);
    const QString text =
        u"„%1“ ist keine Farbe. Eine Farbe hat 3 oder 6 Hex-Ziffern (0–9, A–F), mit oder "
        u"ohne „#“ davor, z. B. „FF8800“ oder „F80“. Die Farbe bleibt %2."_s.arg(
            typed, m_accepted.isEmpty() ? u"leer"_s : u"„"_s + m_accepted + u"“"_s);
    // A zero timer defers the warning until the current focus change or key event is over; the
    // text is built now, while `typed` still holds the refused entry.
    QTimer::singleShot(0, this, [this, text] {
        userInteraction().inform(window(), u"Farbe"_s, text, QMessageBox::Warning);
    });
}

QColor TColorSelection::SwatchColor() const
{
    return m_shape->palette().color(QPalette::Window);
}

bool TColorSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_shape && event->type() == QEvent::MouseButtonPress) {
        pickColor();
        // The press is consumed, so the frame does nothing else with it.
        return true;
    }
    // Another window or a menu taking the focus for a moment is no leaving.
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            finishEditing();
    }
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is judged but still passed on, so a dialog's default button acts on the settled
        // value.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            finishEditing();
    }
    return QWidget::eventFilter(watched, event);
}

void TColorSelection::pickColor()
{
    // QPointer becomes null if the dialog is deleted during its modal loop; the method then
    // returns without touching it.
    QPointer<QColorDialog> dialog =
        new QColorDialog(toQColor(TZqRGBToHTML::HtmlToColor(Text())), this);
    // Lets ActiveDialog reach the open dialog; it is cleared before the result is applied.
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
    // Copies the frame's palette so that only the fill and the dark grey frame line change.
    QPalette palette = m_shape->palette();
    palette.setColor(QPalette::Window, toQColor(TZqRGBToHTML::HtmlToColor(text)));
    palette.setColor(QPalette::WindowText, Qt::darkGray);
    m_shape->setPalette(palette);
}
