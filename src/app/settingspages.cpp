/*
 * Builds the settings, labels and mail-text pages and ties each stored setting to the control
 * whose object name equals its key, so that a user edit writes into the project's settings and
 * pushes an undo command onto the class's own stack. Going the other way, each binding's load
 * function shows the stored value in its control, while m_loading is set so that the control's
 * change signal records nothing. The constructor needs a fixed order: the pages are built, then
 * the controls are bound, then named from their labels, then loaded. m_session counts focus
 * changes and shown undo steps, and it is handed to every command that is recorded.
 */
#include "app/settingspages.h"

#include "widgets/settingscontrols.h"
#include "widgets/userinteraction.h"
#include "common/platform.h"
#include "widgets/colorselection.h"
#include "dialogs/dialogvalues.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>
#include <QApplication>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;
using namespace SettingsControls;

namespace {

using S = FormSettings;

// A loaded text shows from its beginning, also when it is longer than the box.
void showEditText(QComboBox* combo, const QString& text)
{
    // findText gives -1 for a text that is no item, so the index is cleared first; setEditText
    // then shows the text all the same.
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    combo->lineEdit()->setCursorPosition(0);
}

// A short grey line under a control that says where its text appears.
QLabel* hint(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    // The placeholder role gives the label the palette's dimmed text colour, so no fixed colour is
    // set.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The object name is the only thing that tells the two buttons apart; the clicked signal is
// connected by the caller.
QToolButton* linkTestButton(const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(u"Link testen"_s);
    button->setToolTip(u"Link testen"_s);
    return button;
}

} // namespace

// The undo stack is parented to this object, so it is deleted with it.
SettingsPages::SettingsPages(OrderFormProject& project, QWidget* parent)
    : QObject(parent), m_project(project), m_history(new QUndoStack(this))
{
    // The pages must exist before bindStoredSettings, which finds controls among their children by
    // object name.
    m_settingsPage = createSettingsPage(parent);
    m_labelsPage = createLabelsPage(parent);
    m_designPage = createDesignPage(parent);
    m_mailTextPage = createMailTextPage(parent);
    bindStoredSettings();
    // Must follow the binding, because captions are written into m_bindings entries that only
    // exist by now.
    nameControls();
    // Any focus change anywhere in the application starts a new session number for the commands
    // that record() pushes after it.
    connect(qApp, &QApplication::focusChanged, this, [this] { ++m_session; });

    // Toggling any of these four boxes re-runs updateDependentControls at once, in addition to
    // recording the setting through its binding.
    for (QCheckBox* box : {m_standardField, m_standardButton, m_resetButton, m_printButton})
        connect(box, &QCheckBox::toggled, this, &SettingsPages::updateDependentControls);
    // Lets eventFilter refuse a click on this box while the project has no field named "email".
    m_copyToSender->installEventFilter(this);

    LoadFromSettings();
}

// The object names given to controls here are the setting keys that bindStoredSettings looks up,
// so renaming a control silently unbinds its setting.
QWidget* SettingsPages::createSettingsPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(u"tsEinstellungen"_s);

    QFormLayout* mail = formLayout();
    mail->addRow(u"Empfänger 1:"_s, lineEdit(u"edtEMail"_s));
    mail->addRow(u"Empfänger 2:"_s, lineEdit(u"edtEMail1"_s));
    mail->addRow(u"Empfänger 3:"_s, lineEdit(u"edtEMail2"_s));
    mail->addRow(QString(), checkBox(u"cbCryptAddr"_s, u"Adressen verschlüsseln"_s));
    QComboBox* mailFormat = choice(u"cboMailFormat"_s, SettingLists::MailFormats());
    mailFormat->setToolTip(u"html = HTML-Format / plain = Textformat"_s);
    mail->addRow(u"E-Mail-Format:"_s, row({mailFormat}, true));
    mail->addRow(u"Betreff der E-Mail:"_s, lineEdit(u"edtBetreff"_s));
    m_copyToSender = checkBox(u"chkAbsender"_s, u"Kopie an Absender"_s);
    mail->addRow(QString(), m_copyToSender);
    auto* extended = new QPushButton(u"Erweiterte Einstellungen"_s);
    extended->setObjectName(u"btnErweiterteEinstellungen"_s);
    // The button only re-emits this object's extendedSettingsRequested signal; no dialog is opened
    // in this class.
    connect(extended, &QPushButton::clicked, this, &SettingsPages::extendedSettingsRequested);
    mail->addRow(QString(), row({extended}, true));

    QFormLayout* html = formLayout();
    m_thankYouPage = lineEdit(u"edtDanke"_s);
    QToolButton* testThankYou = linkTestButton(u"btnTestDanke"_s);
    connect(testThankYou, &QToolButton::clicked, this, &SettingsPages::TestThankYouPage);
    html->addRow(u"Danke-Seite:"_s, row({m_thankYouPage, testThankYou}));
    html->addRow(u"Titel:"_s, lineEdit(u"edtTitel"_s));
    html->addRow(QString(), hint(u"lblTitelHinweis"_s, u"erscheint im Browser-Tab"_s));
    QLineEdit* currency = lineEdit(u"edtWaehrung"_s);
    currency->setMaximumWidth(80);
    html->addRow(u"Währungssymbol:"_s, currency);
    // Editable, so any rate can be typed besides the three offered; it is recorded as text like
    // any editable combo box.
    QComboBox* vat = editableChoice(u"cboStandardMwst"_s, {u"0"_s, u"7"_s, u"19"_s});
    vat->setMaximumWidth(80);
    vat->setToolTip(u"Der Mehrwertsteuersatz in Prozent, mit dem ein neuer Artikel beginnt"_s);
    auto* percent = new QLabel(u"% für neue Artikel"_s);
    html->addRow(u"Standard-Mehrwertsteuersatz:"_s, row({vat, percent}, true));
    html->addRow(u"Ziel:"_s, row({editableChoice(u"cboTarget"_s, SettingLists::Targets())}, true));

    QFormLayout* spam = formLayout();
    spam->addRow(checkBox(u"chkCaptcha"_s, u"Captcha-Spamschutz aktivieren"_s));
    spam->addRow(u"Beschriftung:"_s, lineEdit(u"edtCaptchaText1"_s));

    auto* formMailer = new QHBoxLayout;
    formMailer->addWidget(new QLabel(u"Pfad zum FormMailer:"_s));
    // Starts empty; SetFormMailerSuggestions fills it, and LoadFromSettings may copy its first
    // item into an empty setting.
    m_formMailer = editableChoice(u"cboFormMailer"_s, {});
    m_formMailer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    formMailer->addWidget(m_formMailer, 1);
    QToolButton* testFormMailer = linkTestButton(u"btnTestFormMailer"_s);
    connect(testFormMailer, &QToolButton::clicked, this, &SettingsPages::TestFormMailer);
    formMailer->addWidget(testFormMailer);
    auto* help = new QPushButton(u"&Hilfe"_s);
    help->setObjectName(u"btnFormMailerHilfe"_s);
    connect(help, &QPushButton::clicked, this, &SettingsPages::ShowFormMailerHelp);
    formMailer->addWidget(help);

    auto* right = new QVBoxLayout;
    right->addWidget(group(u"Einstellungen HTML-Seite"_s, html));
    right->addWidget(group(u"Spamschutz"_s, spam));
    right->addStretch(1);

    auto* layout = new QGridLayout(page);
    layout->addWidget(group(u"E-Mail-Einstellungen"_s, mail), 0, 0, Qt::AlignTop);
    layout->addLayout(right, 0, 1);
    layout->addWidget(group(u"FormMailer-Einstellungen"_s, formMailer), 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // The empty third row takes all spare height, keeping both groups at the top.
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* SettingsPages::createLabelsPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(u"tsBeschriftungen"_s);

    auto* texts = new QVBoxLayout;
    const auto addLabelled = [texts](const QString& caption, QWidget* control, int stretch) {
        auto* label = new QLabel(caption);
        // nameControls reads these buddies to caption the bindings; a control without a buddy
        // label is named by its object name instead.
        label->setBuddy(control);
        texts->addWidget(label);
        texts->addWidget(control, stretch);
    };
    addLabelled(u"Formularüberschrift:"_s, lineEdit(u"edtFormTitel"_s), 0);
    texts->addWidget(hint(u"lblFormTitelHinweis"_s, u"erscheint über dem Formular"_s));
    addLabelled(u"Einleitungstext:"_s, memo(u"memoEinleitung"_s), 1);
    addLabelled(u"Text Formular Ende:"_s, memo(u"memoTextEnde"_s), 1);

    QFormLayout* table = formLayout();
    table->addRow(u"Anzahl:"_s, lineEdit(u"edtAnzahl"_s));
    table->addRow(u"Beschreibung:"_s, lineEdit(u"edtBeschreibung"_s));
    table->addRow(u"Einzelpreis:"_s, lineEdit(u"edtEinzelpreis"_s));
    table->addRow(u"Gesamtpreis:"_s, lineEdit(u"edtGesamtpreis"_s));
    table->addRow(u"Beschriftung MwSt.:"_s, lineEdit(u"edtMwstLabel"_s));
    table->addRow(u"Beschriftung Gesamt:"_s, lineEdit(u"edtGesamtLabel"_s));

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(group(u"Formulartexte"_s, texts), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(group(u"Beschriftungen Bestelltabelle"_s, table));
    right->addStretch(1);
    layout->addLayout(right, 2);
    return page;
}

QWidget* SettingsPages::createMailTextPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(u"tsMailtext"_s);

    auto* placeholderLabel = new QLabel(u"Platzhalter:"_s);
    // Filled by SetPlaceholders; InsertPlaceholder reads its current text.
    m_placeholders = editableChoice(u"cboPlatzhalter"_s, {});
    m_placeholders->setMinimumWidth(220);
    placeholderLabel->setBuddy(m_placeholders);
    auto* insert = new QPushButton(u"Einfügen"_s);
    insert->setObjectName(u"btnEinfuegen"_s);
    connect(insert, &QPushButton::clicked, this, &SettingsPages::InsertPlaceholder);

    m_mailText = memo(u"memoMailtext"_s);
    auto* description = new QLabel(
        u"Der hier eingegebene Text wird der E-Mail mit den Formulardaten hinzugefügt. "
        "Ist „Kopie an Absender“ aktiviert, können Sie so der Person, die das Formular "
        "ausgefüllt hat, zusätzliche Informationen zukommen lassen. Platzhalter wie "
        "{#Feldname#} werden beim Absenden des Formulars durch die Werte der Felder ersetzt."_s);
    description->setObjectName(u"lblMailtextInfo"_s);
    description->setWordWrap(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(row({placeholderLabel, m_placeholders, insert}, true));
    layout->addWidget(m_mailText, 1);
    layout->addWidget(description);
    return page;
}

// The kind of control picks the signal that records and the function that loads. std::get throws
// std::bad_variant_access if the member's type does not match the control, for example a bool
// member on a line edit. A null control matches no branch and binds nothing.
void SettingsPages::bind(QWidget* control, SettingMember member)
{
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        const auto text = std::get<QString S::*>(member);
        connect(spin, &QSpinBox::valueChanged, this, [this, spin, text](int value) {
            // The value below the bounds is the empty box of a loaded text.
            if (m_loading || value < kMinSize)
                return;
            leaveEmptySize(spin);
            // Stored as decimal text, e.g. 12 becomes "12".
            record(text, QString::number(value), true);
        });
        m_bindings.push_back(
            {text, spin, [this, spin, text] { showSize(spin, m_project.settings.*text); }, {}});
    } else if (auto* swatch = qobject_cast<TColorSelection*>(control)) {
        const auto text = std::get<QString S::*>(member);
        connect(swatch, &TColorSelection::textChanged, this, [this, text](const QString& value) {
            if (!m_loading)
                record(text, value, true);
        });
        m_bindings.push_back(
            {text, swatch, [this, swatch, text] { swatch->SetText(m_project.settings.*text); }, {}});
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const auto text = std::get<QString S::*>(member);
        connect(edit, &QLineEdit::textChanged, this, [this, text](const QString& value) {
            if (!m_loading)
                record(text, value, true);
        });
        m_bindings.push_back({text, edit,
                              [this, edit, text] {
                                  edit->setText(m_project.settings.*text);
                                  edit->setCursorPosition(0);
                              },
                              {}});
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        const auto text = std::get<QString S::*>(member);
        connect(lines, &QPlainTextEdit::textChanged, this, [this, lines, text] {
            if (!m_loading)
                record(text, MemoLines(lines), true);
        });
        m_bindings.push_back(
            {text, lines, [this, lines, text] { lines->setPlainText(m_project.settings.*text); }, {}});
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const auto flag = std::get<bool S::*>(member);
        connect(box, &QCheckBox::toggled, this, [this, flag](bool checked) {
            if (!m_loading)
                record(flag, checked, false);
        });
        m_bindings.push_back(
            {flag, box, [this, box, flag] { box->setChecked(m_project.settings.*flag); }, {}});
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        const auto text = std::get<QString S::*>(member);
        connect(combo, &QComboBox::editTextChanged, this, [this, text](const QString& value) {
            if (!m_loading)
                record(text, value, true);
        });
        m_bindings.push_back(
            {text, combo, [this, combo, text] { showEditText(combo, m_project.settings.*text); }, {}});
    } else if (combo && std::holds_alternative<int S::*>(member)) {
        const auto position = std::get<int S::*>(member);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, position](int index) {
            if (!m_loading)
                record(position, index, false);
        });
        m_bindings.push_back({position, combo,
                              [this, combo, position] {
                                  const int index = m_project.settings.*position;
                                  // An out-of-range stored index, say 5 with three items, leaves
                                  // the box where it was.
                                  if (index >= -1 && index < combo->count())
                                      combo->setCurrentIndex(index);
                              },
                              {}});
    } else if (combo) {
        // The table alignment: the shown text is stored, in the interface's
        // language; a German text from elsewhere still finds its position.
        const auto text = std::get<QString S::*>(member);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, text](int index) {
            // Skips the -1 that is sent when the box is emptied, so no empty alignment is stored.
            if (!m_loading && index >= 0)
                record(text, combo->itemText(index), false);
        });
        m_bindings.push_back({text, combo,
                              [this, combo] {
                                  QStringList shown;
                                  for (int i = 0; i < combo->count(); ++i)
                                      shown.append(combo->itemText(i));
                                  // The whole list of shown texts goes to TabAlignmentPosition,
                                  // which picks the index to show.
                                  combo->setCurrentIndex(
                                      m_project.settings.TabAlignmentPosition(shown));
                              },
                              {}});
    }
}

// For each stored setting, the first page with a child of that name wins; a setting with no
// matching control stays unbound.
void SettingsPages::bindStoredSettings()
{
    const QWidget* pages[] = {m_settingsPage, m_labelsPage, m_designPage, m_mailTextPage};
    for (const SettingInfo& info : StoredSettings()) {
        const QString key = QString::fromLatin1(info.key);
        for (const QWidget* page : pages) {
            if (auto* control = page->findChild<QWidget*>(key)) {
                bind(control, info.member);
                break;
            }
        }
    }
    // Bound by hand with an int member, so the non-editable branch stores the index.
    bind(m_designPage->findChild<QComboBox*>(u"ComboFormType"_s), &S::ComboFormType);
}

void SettingsPages::record(SettingMember member, const SettingValue& value, bool joins)
{
    const SettingValue before = SettingValueOf(m_project.settings, member);
    // An unchanged value pushes nothing, so retyping the same text leaves the history as it was.
    if (before == value)
        return;
    // The setting is assigned before the push; the command is given both the old and the new
    // value.
    AssignSetting(m_project.settings, member, value);
    QString caption;
    for (const Binding& binding : m_bindings) {
        // If several bindings share a member, the last one's caption is used.
        if (binding.member == member)
            caption = binding.caption;
    }
    m_history->push(new SettingCommand(m_project.settings, member, before, value,
                                       u"Einstellung „%1“ ändern"_s.arg(caption), m_session, joins,
                                       [this](SettingMember shown) { ShowSetting(shown); }));
}

void SettingsPages::ShowSetting(SettingMember member)
{
    {
        // The rollback restores the earlier m_loading even when this runs inside another load, so
        // the reloaded controls record nothing.
        const QScopedValueRollback<bool> loading(m_loading, true);
        for (const Binding& binding : m_bindings) {
            if (binding.member == member)
                binding.load();
        }
    }
    updateDependentControls();
    // Typing after an undo is a step of its own.
    ++m_session;
}

void SettingsPages::nameControls()
{
    const QList<QLabel*> labels =
        m_settingsPage->findChildren<QLabel*>() + m_labelsPage->findChildren<QLabel*>() +
        m_designPage->findChildren<QLabel*>() + m_mailTextPage->findChildren<QLabel*>();
    // Strips mnemonics and a trailing colon, e.g. "&Hilfe:" becomes "Hilfe".
    const auto plain = [](QString text) {
        text.remove(u'&');
        text = text.trimmed();
        if (text.endsWith(u':'))
            text.chop(1);
        return text;
    };
    std::map<QString, int> uses;
    for (Binding& binding : m_bindings) {
        QWidget* control = binding.control;
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            binding.caption = plain(box->text());
        } else {
            for (const QLabel* label : labels) {
                QWidget* buddy = label->buddy();
                if (!buddy || (buddy != control && !buddy->isAncestorOf(control)))
                    continue;
                binding.caption = plain(label->text());
                // A row of several boxes under one label: the first is named
                // by the label, a size or unit after it by what it holds.
                if (buddy != control) {
                    // The widgets in the buddy's row are listed in creation order, so the first
                    // bound one keeps the plain label.
                    const QList<QWidget*> inRow = buddy->findChildren<QWidget*>();
                    const auto firstBound =
                        std::find_if(inRow.cbegin(), inRow.cend(), [this](const QWidget* w) {
                            return std::any_of(m_bindings.cbegin(), m_bindings.cend(),
                                               [w](const Binding& b) { return b.control == w; });
                        });
                    if (firstBound != inRow.cend() && *firstBound != control)
                        binding.caption += qobject_cast<QSpinBox*>(control) ? u" – Größe"_s
                                                                            : u" – Einheit"_s;
                }
                break;
            }
        }
        if (binding.caption.isEmpty())
            binding.caption = control->objectName();
        // A missing key starts at zero, so after this loop each caption maps to how many bindings
        // carry it.
        ++uses[binding.caption];
    }
    for (Binding& binding : m_bindings) {
        if (uses[binding.caption] < 2)
            continue;
        // Captions used twice or more get the title of the nearest enclosing group box; a control
        // outside any group box keeps the duplicate caption.
        for (QWidget* up = binding.control->parentWidget(); up; up = up->parentWidget()) {
            if (auto* group = qobject_cast<QGroupBox*>(up)) {
                binding.caption += u" ("_s + group->title() + u")"_s;
                break;
            }
        }
    }
}

void SettingsPages::LoadFromSettings()
{
    {
        const QScopedValueRollback<bool> loading(m_loading, true);
        for (const Binding& binding : m_bindings)
            binding.load();
    }
    FormSettings& settings = m_project.settings;
    // The default is written straight into the settings, not through record, so it is not an undo
    // step.
    if (settings.cboFormMailer.isEmpty() && m_formMailer->count() > 0) {
        settings.cboFormMailer = m_formMailer->itemText(0);
        // m_loading is off here, but a binding's record call would find the value already stored
        // and return without pushing.
        showEditText(m_formMailer, settings.cboFormMailer);
    }
    updateDependentControls();
}

void SettingsPages::SetFormMailerSuggestions(const QStringList& links)
{
    // Blocks recording while clear() and addItems change the text; the text shown before is then
    // put back, so refreshing the list never changes the setting.
    const QScopedValueRollback<bool> loading(m_loading, true);
    const QString shown = m_formMailer->currentText();
    m_formMailer->clear();
    m_formMailer->addItems(links);
    showEditText(m_formMailer, shown);
}

void SettingsPages::SetPlaceholders(const QStringList& names)
{
    m_placeholders->clear();
    m_placeholders->addItems(names);
    // Left blank, so Einfügen does nothing until a name is chosen or typed.
    m_placeholders->setCurrentIndex(-1);
    m_placeholders->clearEditText();
}

void SettingsPages::updateDependentControls()
{
    // A checked standard box hides its own design controls; the reset and print captions can only
    // be edited while their button is on.
    m_fieldDesign->setVisible(!m_standardField->isChecked());
    m_buttonDesign->setVisible(!m_standardButton->isChecked());
    m_resetCaption->setEnabled(m_resetButton->isChecked());
    m_printCaption->setEnabled(m_printButton->isChecked());
}

void SettingsPages::TestThankYouPage()
{
    // The typed text goes to openUrl as it is, without any check.
    userInteraction().openUrl(QUrl(m_thankYouPage->text()));
}

void SettingsPages::TestFormMailer()
{
    // The query is appended to the typed path, e.g. ".../formmail.php" becomes
    // ".../formmail.php?action=checkurl".
    userInteraction().openUrl(QUrl(m_formMailer->currentText() + u"?action=checkurl"_s));
}

void SettingsPages::ShowFormMailerHelp()
{
    userInteraction().openUrl(
        QUrl::fromLocalFile(TZqPlatform::GetProgramFile(u"formmailer.htm"_s)));
}

void SettingsPages::InsertPlaceholder()
{
    const QString name = m_placeholders->currentText();
    if (name.isEmpty())
        return;
    QTextCursor cursor = m_mailText->textCursor();
    // Replaces any selection, e.g. "email" becomes "{#email#}"; the edit's textChanged then
    // records the text through its binding.
    cursor.insertText(u"{#"_s + name + u"#}"_s);
    m_mailText->setTextCursor(cursor);
    m_mailText->setFocus();
}

bool SettingsPages::hasEmailField() const
{
    // Only a field whose name matches "email" through IndexOfFieldName counts.
    return IndexOfFieldName(m_project, u"email"_s) >= 0;
}

bool SettingsPages::eventFilter(QObject* watched, QEvent* event)
{
    // A double click presses the box a second time; a release without a
    // press toggles nothing.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_copyToSender && press &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !hasEmailField()) {
        userInteraction().inform(m_copyToSender, u"Information"_s,
                                 u"Damit diese Funktion funktioniert, muss ein Feld mit dem "
                                 "Namen \"email\" vorhanden sein."_s);
        // On a checked box this emits toggled and records the change, as a click would; returning
        // true swallows the press, so it toggles nothing more.
        m_copyToSender->setChecked(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
