#include "dialogs/fielddialog.h"

#include "widgets/translateform.h"
#include "widgets/userinteraction.h"
#include "common/errors.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "dialogs/fieldframes.h"
#include "model/formfield.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Lets an edit take only the typed characters its rule agrees to. Keys
// that type nothing (arrows, Delete, Return, Escape, Tab, shortcuts) pass,
// so the dialog's buttons and the clipboard keep working.
class TypedCharacterFilter : public QObject
{
public:
    using Rule = std::function<bool(const QLineEdit& edit, QChar typed)>;

    TypedCharacterFilter(QLineEdit* edit, Rule rule) : QObject(edit), m_rule(std::move(rule))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        QChar typed = u'\b';
        if (key->key() != Qt::Key_Backspace) {
            const QString text = key->text();
            if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                return false;
            typed = text.front();
            if (typed.category() == QChar::Other_Control)
                return false;
        }
        return !m_rule(*static_cast<QLineEdit*>(watched), typed);
    }

private:
    Rule m_rule;
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameCharacter(QChar c)
{
    return c == u'_' || isAsciiLetter(c) || isDigit(c);
}

} // namespace

QString FieldDialogText(const QString& key)
{
    // Like the translation of the dialogs: a settings file that cannot be
    // written leaves the texts in the default language.
    QString language;
    try {
        language = TProgramSettings::GetInstance().GetLanguage();
    } catch (const Exception&) {
        language = TZqPlatform::DefaultLanguage();
    }
    // Outside a larger task every text is a task of its own.
    const OneMessagePerTask oneText;
    return GetLangText(language, key);
}

namespace FieldControls {

QString NameRuleText()
{
    return u"Ein Name besteht aus Buchstaben (A–Z, a–z, ohne Umlaute), Ziffern und \"_\" "
           "und beginnt nicht mit einer Ziffer."_s;
}

void InstallNameKeyFilter(QLineEdit* edit, QLabel* hint)
{
    edit->setToolTip(NameRuleText());
    hint->setText(NameRuleText());
    hint->hide();
    // Says why a character did not arrive, where the user looks.
    const auto tellDropped = [edit, hint] {
        if (hint->isHidden()) {
            hint->show();
            // The whole wrapped text, not the one line the dialog had room for.
            QTimer::singleShot(0, hint, [hint] {
                QWidget* window = hint->window();
                QLayout* layout = window->layout();
                if (!layout)
                    return;
                layout->activate();
                const int need = layout->hasHeightForWidth()
                                     ? layout->totalHeightForWidth(window->width())
                                     : layout->totalSizeHint().height();
                if (window->height() < need)
                    window->resize(window->width(), need);
            });
        }
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), NameRuleText(), edit);
    };
    new TypedCharacterFilter(edit, [tellDropped](const QLineEdit& box, QChar typed) {
        if (FieldNameKeyAccepted(box.text(), typed))
            return true;
        tellDropped();
        return false;
    });
    // The page's scripts address a field as "document.ZQFORM.<name>", so a
    // name that is no identifier breaks them. Pasted, dropped or composed
    // text and a digit typed in front of the name pass the key filter; what
    // such an edit brings in is cut back to a name. What was in the box
    // before only loses what can never be in a name: digits behind a
    // deleted first letter stay (the name check on OK refuses them while
    // they lead), so that the user can put a new letter in front.
    auto shown = std::make_shared<std::pair<QString, QString>>(edit->text(), edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [shown](const QString& text) {
        shown->first = std::exchange(shown->second, text);
    });
    QObject::connect(
        edit, &QLineEdit::textEdited, edit, [edit, tellDropped, shown](const QString& text) {
            const QString& before = shown->second == text ? shown->first : shown->second;
            qsizetype same = 0;
            while (same < before.size() && same < text.size() && before[same] == text[same])
                ++same;
            qsizetype sameEnd = 0;
            while (sameEnd < before.size() - same && sameEnd < text.size() - same &&
                   before[before.size() - 1 - sameEnd] == text[text.size() - 1 - sameEnd])
                ++sameEnd;
            const qsizetype newEnd = text.size() - sameEnd;
            const int typedUpTo = edit->cursorPosition();
            QString name;
            int cursor = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                const bool brought = i >= same && i < newEnd;
                // A backspace brought in is a character, not the key.
                if (brought ? c != u'\b' && FieldNameKeyAccepted(name, c) : isNameCharacter(c)) {
                    name.append(c);
                    if (i < typedUpTo)
                        ++cursor;
                }
            }
            if (name != text) {
                edit->setText(name);
                edit->setCursorPosition(cursor);
                tellDropped();
            } else if (!name.isEmpty() && isDigit(name.front())) {
                tellDropped();
            }
        });
}

void InstallDigitKeyFilter(QLineEdit* edit)
{
    new TypedCharacterFilter(edit, [](const QLineEdit&, QChar typed) { return isDigit(typed); });
}

} // namespace FieldControls

FieldDialog::FieldDialog(OrderFormProject& project, QWidget* parent)
    : QDialog(parent), m_project(project)
{
}

QVBoxLayout* FieldDialog::addPage(const QString& name, const QString& title, int tag)
{
    if (!m_pages) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(u"PageControl"_s);
    }
    auto* page = new QWidget;
    page->setObjectName(name);
    SetTag(page, tag);
    m_pages->addTab(page, title);
    return new QVBoxLayout(page);
}

QFormLayout* FieldDialog::addFieldSettings(QBoxLayout* page, const QString& nameCaption,
                                            const QString& caption)
{
    QFormLayout* rows = FieldControls::formLayout();
    page->addWidget(FieldControls::group(u"GroupBoxFeld"_s, u"Feldeinstellungen"_s, 231, rows));
    m_name = FieldControls::addLineRow(rows, u"edtName"_s, nameCaption, 220);
    m_nameHint = FieldControls::note(u"lblNameHint"_s, QString(), 0);
    FieldControls::addNoteRow(rows, m_nameHint);
    FieldControls::InstallNameKeyFilter(m_name, m_nameHint);
    m_beschriftung = FieldControls::addLineRow(rows, u"edtBeschriftung"_s, caption, 130);
    return rows;
}

void FieldDialog::addTextAfterRow(QFormLayout* rows, const QString& name, const QString& caption)
{
    m_textNach = FieldControls::addLineRow(rows, name, caption, 235);
}

void FieldDialog::addMandatoryCheck(QBoxLayout* page)
{
    m_mandatory = new TMandatoryCheck;
    page->addWidget(m_mandatory);
    page->addStretch(1);
}

void FieldDialog::addCookiePage(QVBoxLayout** page, QWidget* above)
{
    QVBoxLayout* advanced = addPage(u"tsErweitert"_s, u"Erweitert"_s, 229);
    // Tab follows the order in which the widgets join the page: top to bottom.
    if (above)
        advanced->addWidget(above);
    m_cookie = new TFrameCookie;
    advanced->addWidget(m_cookie);
    if (page)
        *page = advanced;
    else
        advanced->addStretch(1);
}

void FieldDialog::finishLayout(QLayout* body)
{
    auto* layout = new QVBoxLayout(this);
    if (m_pages)
        layout->addWidget(m_pages, 1);
    if (body)
        layout->addLayout(body, 1);
    FieldControls::addButtons(this, layout);
    if (!m_pages)
        FieldControls::alignLabels(this);
    for (int page = 0; m_pages && page < m_pages->count(); ++page)
        FieldControls::alignLabels(m_pages->widget(page));
    setMinimumWidth(480);
}

void FieldDialog::resetBase()
{
    editIndex = -1;
    m_name->clear();
    m_beschriftung->clear();
    if (m_textNach)
        m_textNach->clear();
    if (m_mandatory) {
        m_mandatory->SetPflicht(false);
        m_mandatory->SetMeldung(QString());
    }
    if (m_cookie)
        m_cookie->SetCookie(false);
}

void FieldDialog::loadBase(const TFormField& field)
{
    m_name->setText(field.name);
    m_beschriftung->setText(field.beschriftung);
    if (m_textNach)
        m_textNach->setText(field.beschriftungnach);
    if (m_mandatory) {
        m_mandatory->SetPflicht(field.pflicht);
        m_mandatory->SetMeldung(field.meldung);
    }
    if (m_cookie)
        m_cookie->SetCookie(field.Cookie);
}

void FieldDialog::saveBase(TFormField& field) const
{
    field.name = m_name->text();
    field.beschriftung = m_beschriftung->text();
    if (m_textNach)
        field.beschriftungnach = m_textNach->text();
    if (m_mandatory) {
        field.pflicht = m_mandatory->Pflicht();
        field.meldung = m_mandatory->Meldung();
    }
    if (m_cookie)
        field.Cookie = m_cookie->Cookie();
}

void FieldDialog::accept()
{
    if (CheckOnOk())
        QDialog::accept();
}

bool FieldDialog::CheckOnOk()
{
    return CheckName();
}

bool FieldDialog::CheckName()
{
    bool free = true;
    const QString name = m_name->text();
    if (name.isEmpty()) {
        userInteraction().inform(this, windowTitle(), FieldDialogText(u"txtCalender0"_s));
        showNameBox();
        free = false;
    } else if (isDigit(name.front())) {
        userInteraction().inform(this, windowTitle(), FieldControls::NameRuleText());
        showNameBox();
        free = false;
    }
    const int index = IndexOfFieldName(m_project, name);
    if (index >= 0 && index != editIndex) {
        userInteraction().inform(this, windowTitle(), FieldDialogText(u"txtCalender1"_s));
        showNameBox();
        free = false;
    }
    return free;
}

void FieldDialog::showNameBox()
{
    if (m_pages && !m_keepsPage)
        m_pages->setCurrentIndex(0);
    m_name->setFocus();
}

void FieldDialog::applyFormType(bool) {}

void FieldDialog::showEvent(QShowEvent* event)
{
    // A window coming back from the task bar is no new showing.
    if (!event->spontaneous()) {
        TranslateForm(this);
        if (m_pages && !m_keepsPage)
            m_pages->setCurrentIndex(0);
        if (m_nameHint)
            m_nameHint->hide();
        m_name->setFocus();
        applyFormType(m_project.settings.ComboFormType == 1);
    }
    QDialog::showEvent(event);
}
