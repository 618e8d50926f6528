/*
 * Translates a form in place from a language file. TranslateForm walks every object below a
 * widget, and each one with a non-zero "tag" property gets the text stored under that number in
 * the chosen language. translateByKind tries classes in a fixed order and applies the text in the
 * way that class needs; item views use their "columnTags" list for header texts instead. FormTexts
 * wraps the cached file and the language, so a missing file or key yields a fallback text rather
 * than a failure.
 */
#include "widgets/translateform.h"

#include "common/errors.h"
#include "common/platform.h"
#include "project/langtext.h"
#include "project/programsettings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVariant>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Dynamic property names read by Tag and ColumnTags; an object without them reads as 0 or an empty
// list.
constexpr char TagProperty[] = "tag";
constexpr char ColumnTagsProperty[] = "columnTags";
// A combo box with this tag gets CheckTypeCount texts under keys cboCheckType0 to cboCheckType3;
// other tagged combo boxes are left alone.
constexpr int CheckTypeTag = 267;
constexpr int CheckTypeCount = 4;

class FormTexts
{
public:
    FormTexts(std::shared_ptr<const LangFile> file, QString language)
        : m_file(std::move(file)), m_language(std::move(language))
    {
    }

    QString text(const QString& key, const QString& missing = u"error"_s) const
    {
        // Without a file every lookup gives the fallback, which is "error" unless another is
        // passed.
        return m_file ? m_file->value(m_language, key, missing) : missing;
    }
    std::optional<QString> findTag(int tag) const
    {
        // Tags are looked up by their decimal number as key, e.g. 290 under "290".
        return m_file ? m_file->find(m_language, QString::number(tag)) : std::nullopt;
    }
    QString tagText(int tag, const QString& missing = u"error"_s) const
    {
        return findTag(tag).value_or(missing);
    }

private:
    std::shared_ptr<const LangFile> m_file;
    QString m_language;
};

// The tab widget that shows `page` as one of its tabs, or null.
QTabWidget* tabWidgetOf(QWidget* page)
{
    // A tab page's parent is the tab widget's inner stack, whose parent is the tab widget; indexOf
    // confirms that the page is one of its tabs.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

void translateHeaders(QAbstractItemView* view, const FormTexts& texts)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QList<int> tags = ColumnTags(view);
    // Only columns present in both the model and the tag list are touched: 5 tags on a 3-column
    // model rename columns 0 to 2, and a tag of 0 leaves its column alone.
    const int columns = int(qMin<qsizetype>(tags.size(), model->columnCount()));
    for (int column = 0; column < columns; ++column) {
        if (tags[column] != 0)
            model->setHeaderData(column, Qt::Horizontal, texts.tagText(tags[column]));
    }
}

void translateCheckTypes(QComboBox* combo, const FormTexts& texts)
{
    // Restored afterwards, because adding the first item to an empty combo selects it.
    const int selected = combo->currentIndex();
    for (int i = 0; i < CheckTypeCount; ++i) {
        const QString text = texts.text(u"cboCheckType%1"_s.arg(i));
        if (i < combo->count())
            combo->setItemText(i, text);
        else
            combo->addItem(text);
    }
    combo->setCurrentIndex(selected);
}

// A label that names a control (its buddy) ends in one colon, as in every
// form of the program. lang.ini keeps the bare word, since list headers and
// messages share those keys, and a missing text stays the plain "error".
QString labelText(const QLabel& label, int tag, const FormTexts& texts)
{
    std::optional<QString> text = texts.findTag(tag);
    // A missing key gives the plain fallback, with no colon appended.
    if (!text)
        return texts.tagText(tag);
    if (label.buddy()) {
        // Trailing spaces go first, so "Name " becomes "Name:" rather than "Name :".
        while (text->endsWith(u' '))
            text->chop(1);
        if (!text->isEmpty() && !text->endsWith(u':'))
            text->append(u':');
    }
    return *text;
}

void translateByKind(QObject* object, int tag, const FormTexts& texts)
{
    // The first matching class wins; a plain QWidget gets a text only when it is a tab page, and
    // its tab takes the text.
    if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(labelText(*label, tag, texts));
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(texts.tagText(tag));
    else if (auto* group = qobject_cast<QGroupBox*>(object))
        group->setTitle(texts.tagText(tag));
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setText(texts.tagText(tag));
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(texts.tagText(tag));
    else if (auto* edit = qobject_cast<QLineEdit*>(object))
        edit->setText(texts.tagText(tag, u"Text-Error!"_s));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        memo->setPlainText(texts.tagText(tag));
    else if (auto* richMemo = qobject_cast<QTextEdit*>(object))
        richMemo->setPlainText(texts.tagText(tag));
    else if (qobject_cast<QTreeView*>(object) || qobject_cast<QTableView*>(object))
        translateHeaders(static_cast<QAbstractItemView*>(object), texts);
    else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        if (tag == CheckTypeTag)
            translateCheckTypes(combo, texts);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        if (QTabWidget* tabs = tabWidgetOf(widget))
            tabs->setTabText(tabs->indexOf(widget), texts.tagText(tag));
    }
}

// Embedded frames and group boxes are reached through their children, so
// every control of the form is visited whatever its container's tag.
void translateChildren(QObject* parent, const FormTexts& texts)
{
    const QObjectList children = parent->children();
    for (QObject* child : children) {
        if (const int tag = Tag(child))
            translateByKind(child, tag, texts);
        // Recursion runs for every child, tagged or not.
        translateChildren(child, texts);
    }
}

} // namespace

void SetTag(QObject* object, int tag)
{
    object->setProperty(TagProperty, tag);
}

int Tag(const QObject* object)
{
    return object->property(TagProperty).toInt();
}

void SetColumnTags(QObject* listView, const QList<int>& tags)
{
    listView->setProperty(ColumnTagsProperty, QVariant::fromValue(tags));
}

QList<int> ColumnTags(const QObject* listView)
{
    return listView->property(ColumnTagsProperty).value<QList<int>>();
}

void TranslateForm(QWidget* component, const QString& langFilePath, const QString& language)
{
    // FormTexts copes with a null file by giving fallback texts.
    const FormTexts texts(CachedLangFile(langFilePath), language);
    // Only a window turns its own tag into a title; a tagged widget inside the form is handled by
    // translateByKind instead.
    if (component->isWindow()) {
        if (const int tag = Tag(component))
            component->setWindowTitle(texts.tagText(tag));
    }
    translateChildren(component, texts);
}

void TranslateForm(QWidget* component)
{
    // Dialogs translate themselves while they are being shown, where an
    // exception cannot travel on; the settings object that cannot write its
    // file leaves the dialog in the default language.
    QString language;
    try {
        language = TProgramSettings::GetInstance().GetLanguage();
    } catch (const Exception&) {
        language = TZqPlatform::DefaultLanguage();
    }
    // The language file is always lang.ini among the program's files.
    TranslateForm(component, TZqPlatform::GetProgramFile(u"lang.ini"_s), language);
}
