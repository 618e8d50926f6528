/*
 * Edits a checkbox list: its base field settings, whether at least one entry must be ticked, the
 * error message for that case, and an ordered list of entries. LoadFromObject copies the stored
 * entries into m_items. The New, Edit, Delete and arrow commands change only that copy, and
 * SaveToObject replaces the stored entries with copies of it. New and edited entries go through
 * the shared checkbox dialog in entry mode, which is shown again until the name is free or the
 * dialog is cancelled. After each change refillList rebuilds the tree from m_items, so tree rows
 * and vector indices stay in step.
 */
#include "dialogs/frmcheckboxlist.h"

#include "dialogs/fieldkindnames.h"
#include "widgets/icons.h"
#include "widgets/translateform.h"
#include "widgets/userinteraction.h"
#include "dialogs/frmcheckbox.h"
#include "model/choicefields.h"
#include "project/orderformproject.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Makes a separate heap copy of an entry, so the working list and the stored list do not share
// entry objects.
std::unique_ptr<TCheckBoxFieldSimple> copyOf(const TCheckBoxFieldSimple& entry)
{
    return std::make_unique<TCheckBoxFieldSimple>(entry);
}

QString mark(bool set)
{
    // A set flag shows as x in the Pflicht and Cookie columns; a cleared flag shows as an empty
    // cell.
    return set ? u"x"_s : QString();
}

} // namespace

TfrmCheckBoxList::TfrmCheckBoxList(OrderFormProject& project, TfrmCheckBox& entryDialog,
                                   QWidget* parent)
    : FieldDialog(project, parent), m_entryDialog(entryDialog)
{
    setObjectName(u"frmCheckBoxList"_s);
    TitleAfterKind(this, FieldKind::CheckBoxList);

    auto* body = new QVBoxLayout;
    addFieldSettings(body);

    m_list = new QTreeWidget;
    m_list->setObjectName(u"ListItems"_s);
    SetTag(m_list, 193);
    SetColumnTags(m_list, {51, 52, 251, 54, 55});
    m_list->setHeaderLabels(
        {u"Name"_s, u"Beschriftung"_s, u"Vorgabewert"_s, u"Pflicht"_s, u"Cookie"_s});
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnWidth(0, 110);
    m_list->setColumnWidth(1, 180);
    m_list->setColumnWidth(2, 90);
    m_list->setColumnWidth(3, 55);

    auto button = [this](const QString& name, const QString& text, int tag) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        // Without auto-default, giving one of these buttons the focus does not make Enter trigger
        // it.
        b->setAutoDefault(false);
        SetTag(b, tag);
        return b;
    };
    auto arrow = [](const QString& name, const QString& icon, const QString& tip) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(AppIcon(icon));
        b->setToolTip(tip);
        return b;
    };
    QPushButton* add = button(u"sbNew"_s, u"Neu"_s, 2);
    QPushButton* edit = button(u"sbEditField"_s, u"Bearbeiten"_s, 9);
    QPushButton* remove = button(u"sbDelField"_s, u"Löschen"_s, 35);
    QToolButton* up = arrow(u"sbUp"_s, u"up"_s, u"Nach oben"_s);
    QToolButton* down = arrow(u"sbDown"_s, u"down"_s, u"Nach unten"_s);
    auto* commands = new QHBoxLayout;
    commands->addWidget(add);
    commands->addWidget(edit);
    commands->addWidget(remove);
    commands->addStretch(1);
    commands->addWidget(up);
    commands->addWidget(down);
    auto* entries = new QVBoxLayout;
    entries->addWidget(m_list, 1);
    entries->addLayout(commands);

    QFormLayout* checks = FieldControls::formLayout();
    m_check = FieldControls::addCheckRow(checks, u"chkCheck"_s,
                                         u"Mindestens ein Eintrag muss angekreuzt werden"_s, 252);
    m_errorMessage =
        FieldControls::addLineRow(checks, u"edtErrorMessage"_s, u"Fehlermeldung:"_s, 56);
    QLabel* hint =
        FieldControls::note(u"Label3"_s,
                            u"Tragen Sie hier die Fehlermeldung ein, die erscheint, wenn kein "
                            u"Eintrag angekreuzt wurde. Ohne Fehlermeldung zeigt die Seite eine "
                            u"Standardmeldung."_s,
                            253);
    // Wrapped at about the width it gets, so the group takes no more height
    // than the text needs.
    hint->setMinimumWidth(420);
    FieldControls::addNoteRow(checks, hint);

    body->addWidget(FieldControls::group(u"GroupBoxFelder"_s, u"Felder"_s, 27, entries), 1);
    body->addWidget(FieldControls::group(u"GroupBoxCheck"_s, u"Überprüfung"_s, 232, checks));
    finishLayout(body);
    resize(600, 520);

    connect(add, &QPushButton::clicked, this, &TfrmCheckBoxList::newEntry);
    connect(edit, &QPushButton::clicked, this, &TfrmCheckBoxList::editEntry);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TfrmCheckBoxList::editEntry);
    connect(remove, &QPushButton::clicked, this, &TfrmCheckBoxList::deleteEntry);
    connect(up, &QToolButton::clicked, this, [this] { moveEntry(-1); });
    connect(down, &QToolButton::clicked, this, [this] { moveEntry(1); });
}

TfrmCheckBoxList::~TfrmCheckBoxList() = default;

void TfrmCheckBoxList::LoadFromObject(const TCheckBoxList& list)
{
    loadBase(list);
    m_check->setChecked(list.pflicht);
    m_errorMessage->setText(list.meldung);
    // Clearing first stops the entries of a list edited earlier from carrying over.
    m_items.clear();
    for (const auto& entry : list.items)
        m_items.push_back(copyOf(*entry));
    refillList();
}

void TfrmCheckBoxList::SaveToObject(TCheckBoxList& list) const
{
    saveBase(list);
    list.pflicht = m_check->isChecked();
    list.meldung = m_errorMessage->text();
    // The stored entries are replaced, not merged, so an entry deleted in the working list is gone
    // after saving.
    list.items.clear();
    for (const auto& entry : m_items)
        list.items.push_back(copyOf(*entry));
}

bool TfrmCheckBoxList::EntryNameTaken(const QString& name, const TCheckBoxFieldSimple* edited) const
{
    const auto named = [&name](const auto& entry) { return entry->name == name; };
    qsizetype uses = 0;
    // Counts every place that already uses the name; a single use is enough to make it taken.
    for (size_t i = 0; i < m_project.fields.size(); ++i) {
        const TFormField& field = *m_project.fields[i];
        if (field.name == name)
            ++uses;
        // The stored entries of the list being edited are replaced by the
        // working list on "OK".
        if (field.kind() == FieldKind::CheckBoxList && int(i) != editIndex) {
            const auto& items = static_cast<const TCheckBoxList&>(field).items;
            uses += std::count_if(items.begin(), items.end(), named);
        }
    }
    // Comparing pointers rather than names leaves out the entry being renamed. An entry may keep
    // its own name unless something else also has it.
    for (const auto& entry : m_items) {
        if (entry.get() != edited && entry->name == name)
            ++uses;
    }
    // The list's own name box counts too, so an entry cannot take the name currently typed for the
    // list.
    if (m_name->text() == name)
        ++uses;
    return uses >= 1;
}

bool TfrmCheckBoxList::runEntryDialog(const TCheckBoxFieldSimple* edited)
{
    // Each round reads the typed values into a temporary, so the real entry stays unchanged until
    // a free name is confirmed. The dialog's controls are not reset between rounds, so the user
    // corrects the name in place.
    while (m_entryDialog.exec() == QDialog::Accepted) {
        TCheckBoxFieldSimple typed;
        m_entryDialog.SaveToObject(typed);
        if (!EntryNameTaken(typed.name, edited))
            return true;
        userInteraction().inform(this, windowTitle(), FieldDialogText(u"txtCalender1"_s));
    }
    return false;
}

void TfrmCheckBoxList::newEntry()
{
    auto entry = std::make_unique<TCheckBoxFieldSimple>();
    m_entryDialog.ResetControls();
    // Entry mode stays on for as long as the dialog is shown and is switched off afterwards,
    // because the same dialog also edits single checkbox fields.
    m_entryDialog.SetEntryMode(true);
    m_entryDialog.LoadFromObject(*entry);
    const bool confirmed = runEntryDialog(nullptr);
    m_entryDialog.SetEntryMode(false);
    if (confirmed) {
        // The values are read from the dialog again; it still holds what was confirmed.
        m_entryDialog.SaveToObject(*entry);
        m_items.push_back(std::move(entry));
    }
    // With three entries, a confirmed entry becomes row 3 and is selected; on cancel, no row is
    // selected.
    refillList(confirmed ? int(m_items.size()) - 1 : -1);
}

void TfrmCheckBoxList::editEntry()
{
    const int row = selectedEntry();
    if (row < 0)
        return;
    TCheckBoxFieldSimple& entry = *m_items[size_t(row)];
    m_entryDialog.editIndex = -1;
    m_entryDialog.SetEntryMode(true);
    m_entryDialog.LoadFromObject(entry);
    const bool confirmed = runEntryDialog(&entry);
    m_entryDialog.SetEntryMode(false);
    if (confirmed)
        m_entryDialog.SaveToObject(entry);
    // The edited row stays selected whether the dialog was confirmed or cancelled.
    refillList(row);
}

void TfrmCheckBoxList::deleteEntry()
{
    const int row = selectedEntry();
    if (row < 0)
        return;
    QString title;
    QString question;
    {
        // Two texts, one box about a broken language file, before the question.
        const OneMessagePerTask oneQuestion;
        title = FieldDialogText(u"MsgInformation"_s);
        question = FieldDialogText(u"txtMainFrmDelete"_s);
    }
    // No is the default answer, so pressing Enter does not delete the entry.
    if (userInteraction().ask(this, QMessageBox::Question, title, question,
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes)
        m_items.erase(m_items.begin() + row);
    // The tree is rebuilt without a selection, after the answer No as well.
    refillList();
}

void TfrmCheckBoxList::moveEntry(int step)
{
    const int row = selectedEntry();
    const int target = row + step;
    // With three entries, moving row 0 up gives target -1 and moving row 2 down gives target 3.
    // Both cases leave the list unchanged, as does having no selection.
    if (row < 0 || target < 0 || target >= int(m_items.size()))
        return;
    // Swapping the owning pointers moves the entry without copying it, and refillList keeps it
    // selected at its new row.
    std::swap(m_items[size_t(row)], m_items[size_t(target)]);
    refillList(target);
}

int TfrmCheckBoxList::selectedEntry() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // Single selection allows at most one selected item. Its top-level index equals its position
    // in m_items because refillList adds the items in that order.
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.constFirst());
}

void TfrmCheckBoxList::refillList(int selected)
{
    m_list->clear();
    for (const auto& entry : m_items)
        m_list->addTopLevelItem(
            new QTreeWidgetItem({entry->name, entry->beschriftung, entry->vorgabewert,
                                 mark(entry->pflicht), mark(entry->Cookie)}));
    // topLevelItem returns null for -1 or any index past the end, so in that case no row is made
    // current.
    if (QTreeWidgetItem* item = m_list->topLevelItem(selected))
        m_list->setCurrentItem(item);
}
