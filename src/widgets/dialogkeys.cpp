#include "widgets/dialogkeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

// Sees the Enter key that a focused button let pass up to its dialog.
class FocusedButtonEnter : public QObject
{
public:
    explicit FocusedButtonEnter(QDialog* dialog) : QObject(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // Check boxes and radio buttons leave Enter to the default button.
        auto* button =
            qobject_cast<QAbstractButton*>(static_cast<QWidget*>(watched)->focusWidget());
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void EnterPressesFocusedButton(QDialog* dialog)
{
    new FocusedButtonEnter(dialog);
}
