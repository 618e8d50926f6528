/*
 * Builds the common list tab: a table-like tree view of one list's entries, buttons and a context
 * menu for new, edit, delete and move, and a combo box of templates with an insert button.
 * Subclasses supply the entries through entryCount and rowTexts and turn each user action into an
 * undo command, which push hands to the tab's own undo stack. ShowInserted, ShowRemoved and
 * ShowChanged bring the view in line after the list has changed, emit listChanged and select the
 * affected rows. The view itself holds only texts; the entries stay in the project.
 */
#include "app/listtab.h"

#include "widgets/icons.h"

#include "widgets/userinteraction.h"
#include "common/errors.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Item views have no grid of their own; the lists are read like a table.
class GridLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the normal item, then a line on the right and one at the bottom of each cell, so
    // neighbouring cells form a grid; save and restore keep the pen change out of later painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight).darker(110));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

    // Room for the grid line below the descenders.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 4);
    }
};

} // namespace

// Object names come from the setup's command prefix: for a prefix P the new button is named sbPNeu
// and the new menu mnuPTypen. The template box, insert button and store action take their names
// from the setup directly.
ListTab::ListTab(OrderFormProject& project, const ListTabSetup& setup, QWidget* parent)
    : QWidget(parent), m_project(project), m_history(new QUndoStack(this))
{
    const QString& prefix = setup.commandPrefix;

    m_view = new QTreeWidget(this);
    m_view->setObjectName(setup.viewName);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to the view, which owns and deletes it.
    m_view->setItemDelegate(new GridLineDelegate(m_view));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right clicks raise customContextMenuRequested instead of a default menu, and the event
    // filter sees the view's key presses before the view does.
    m_view->installEventFilter(this);
    QStringList headers;
    for (const auto& column : setup.columns)
        headers.append(column.first);
    m_view->setHeaderLabels(headers);
    // Column i gets the width from the second value of the setup's pair i, in the same order as
    // the headers.
    for (int i = 0; i < setup.columns.size(); ++i)
        m_view->setColumnWidth(i, setup.columns[i].second);
    m_view->header()->setSectionsMovable(false);

    m_newMenu = new QMenu(this);
    m_newMenu->setObjectName(u"mnu"_s + prefix + u"Typen"_s);

    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    auto* newButton = button(u"sb"_s + prefix + u"Neu"_s, u"Neu"_s);
    auto* editButton = button(u"sb"_s + prefix + u"Bearbeiten"_s, u"Bearbeiten"_s);
    auto* deleteButton = button(u"sb"_s + prefix + u"Loeschen"_s, u"Löschen"_s);
    auto arrow = [this](const QString& name, const QString& icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(AppIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(false);
        return b;
    };
    auto* upButton = arrow(u"sb"_s + prefix + u"Hoch"_s, u"up"_s, u"Nach oben"_s);
    auto* downButton = arrow(u"sb"_s + prefix + u"Runter"_s, u"down"_s, u"Nach unten"_s);

    m_templateBox = new QComboBox(this);
    m_templateBox->setObjectName(setup.templateBoxName);
    m_templateBox->setEditable(false);
    // The box is sized for about 24 characters, whatever the length of the template names.
    m_templateBox->setMinimumContentsLength(24);
    m_templateBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* templateLabel = new QLabel(u"Vorlagen"_s, this);
    templateLabel->setBuddy(m_templateBox);
    auto* insertButton = button(setup.insertButtonName, u"Einfügen"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newButton);
    buttons->addWidget(editButton);
    buttons->addWidget(deleteButton);
    buttons->addSpacing(12);
    buttons->addWidget(upButton);
    buttons->addWidget(downButton);
    buttons->addStretch(1);
    buttons->addWidget(templateLabel);
    buttons->addWidget(m_templateBox);
    buttons->addWidget(insertButton);

    auto* layout = new QVBoxLayout(this);
    // Narrow margins leave the columns' full widths to the view on the tab.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(u"pm"_s + prefix);
    auto entry = [this](const QString& name, const QString& text) {
        QAction* action = m_contextMenu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    QAction* newAction = entry(u"mnu"_s + prefix + u"Neu"_s, u"&Neu"_s);
    QAction* editAction = entry(u"mnu"_s + prefix + u"Bearbeiten"_s, u"&Bearbeiten"_s);
    QAction* deleteAction = entry(u"mnu"_s + prefix + u"Loeschen"_s, u"&Löschen"_s);
    m_contextMenu->addSeparator();
    // The store action's object name and text come from the setup, unlike the fixed entries above.
    QAction* storeAction = entry(setup.storeActionName, setup.storeActionText);

    // From the button the menu drops down under it, like any menu button;
    // from the context menu it opens where that menu was.
    connect(newButton, &QPushButton::clicked, this, [this, newButton] {
        m_newMenu->popup(newButton->mapToGlobal(QPoint(0, newButton->height())));
    });
    connect(newAction, &QAction::triggered, this, [this] { m_newMenu->popup(QCursor::pos()); });
    // Button, menu entry and double click all go to editSelected, which works on the current or
    // first selected row.
    connect(editButton, &QPushButton::clicked, this, &ListTab::editSelected);
    connect(editAction, &QAction::triggered, this, &ListTab::editSelected);
    connect(m_view, &QTreeWidget::itemDoubleClicked, this, &ListTab::editSelected);
    connect(deleteButton, &QPushButton::clicked, this, &ListTab::deleteSelected);
    connect(deleteAction, &QAction::triggered, this, &ListTab::deleteSelected);
    connect(upButton, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(downButton, &QToolButton::clicked, this, [this] { moveSelected(1); });
    connect(insertButton, &QPushButton::clicked, this, &ListTab::insertTemplate);
    connect(storeAction, &QAction::triggered, this, &ListTab::storeSelectedAsTemplate);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position arrives in viewport coordinates, so it is mapped from the viewport, which
        // lies below the header.
        m_contextMenu->popup(m_view->viewport()->mapToGlobal(pos));
    });
}

// Rebuilds every row from entryCount and rowTexts; the items are collected first and added in one
// call, so the view updates once rather than once per row.
void ListTab::RefreshList()
{
    // A row's texts may come from a broken language file: one box per list.
    const OneMessagePerTask oneList;
    m_view->clear();
    QList<QTreeWidgetItem*> items;
    const int count = entryCount();
    items.reserve(count);
    for (int row = 0; row < count; ++row)
        items.append(new QTreeWidgetItem(rowTexts(row)));
    m_view->addTopLevelItems(items);
}

// Rewrites the texts of rows first to last in place; a row the view lacks is skipped, so a range
// past the end does nothing. Only as many columns as rowTexts returns are touched.
void ListTab::refreshRows(int first, int last)
{
    const OneMessagePerTask oneList;
    for (int row = first; row <= last; ++row) {
        QTreeWidgetItem* item = m_view->topLevelItem(row);
        if (!item)
            continue;
        const QStringList texts = rowTexts(row);
        for (int column = 0; column < texts.size(); ++column)
            item->setText(column, texts[column]);
    }
}

// Refills the combo box from templateNames; a problem it reports is shown as a note while the
// names that did come are still listed. No template is preselected, so insertTemplate does nothing
// until the user picks one.
void ListTab::RefreshTemplates()
{
    m_templateBox->clear();
    QString problem;
    m_templateBox->addItems(templateNames(problem));
    if (!problem.isEmpty())
        userInteraction().note(this, problem);
    m_templateBox->setCurrentIndex(-1);
}

// Delete and Enter on the view are consumed here, so the view's own handling of these keys never
// runs; every other event goes on to the base class.
bool ListTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
        // Enter on a row edits it, as a double click does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The current item counts only while it is also selected; otherwise the lowest selected row is
// taken, and -1 when nothing is selected. A view row at or past entryCount gives -1.
int ListTab::selectedRow() const
{
    QTreeWidgetItem* current = m_view->currentItem();
    if (current && current->isSelected()) {
        const int row = m_view->indexOfTopLevelItem(current);
        return row < entryCount() ? row : -1;
    }
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst();
}

// The selection model returns rows in the order they were picked, so they are sorted ascending
// here; moveSelected checks its bounds on the first and last row, and ShowRemoved relies on the
// order too.
QList<int> ListTab::selectedRows() const
{
    QList<int> rows;
    const int count = entryCount();
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows()) {
        if (index.row() < count)
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A null command, as a cancelled dialog gives, is ignored; pushing onto the stack runs the
// command's redo.
void ListTab::push(QUndoCommand* command)
{
    if (command)
        m_history->push(command);
}

// Brings view and listeners up to date after a change without its own step, then makes row
// current; a row the view lacks, such as -1, clears the selection instead.
void ListTab::changedSelecting(int row)
{
    // The view was brought up to date row by row; should it ever disagree
    // with the list, it is rebuilt rather than left showing a wrong picture.
    if (m_view->topLevelItemCount() != entryCount())
        RefreshList();
    emit listChanged();
    if (QTreeWidgetItem* item = m_view->topLevelItem(row)) {
        m_view->setCurrentItem(item);
        m_view->scrollToItem(item);
    } else {
        m_view->clearSelection();
        m_view->setCurrentItem(nullptr);
    }
}

// Rows must be ascending: each insertion shifts the later items, so row r lands at r. Example:
// rows 2 and 5 into a view of 4 items insert 2 (5 items now), then 5 equals the count and starts
// the appended block; every later row follows it there.
void ListTab::ShowInserted(const QList<int>& rows)
{
    {
        const OneMessagePerTask oneList;
        // Rows past the view's end go in as one block.
        QList<QTreeWidgetItem*> appended;
        for (const int row : rows) {
            auto* item = new QTreeWidgetItem(rowTexts(row));
            if (!appended.isEmpty() || row >= m_view->topLevelItemCount())
                appended.append(item);
            else
                m_view->insertTopLevelItem(row, item);
        }
        m_view->addTopLevelItems(appended);
    }
    emit listChanged();
    selectRows(rows);
}

// Takes the rows out from the last to the first, so a removal never shifts a row still to come;
// rows must be ascending. The first removed position becomes current, or the new last entry when
// it was at the end: removing rows 3 and 4 of 5 leaves 3 entries and makes row 2 current.
void ListTab::ShowRemoved(const QList<int>& rows)
{
    // Without a selection to keep up to date the rows go much faster.
    m_view->clearSelection();
    m_view->setCurrentItem(nullptr);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        delete m_view->takeTopLevelItem(*row);
    changedSelecting(rows.isEmpty() ? -1 : std::min(rows.constFirst(), entryCount() - 1));
}

// Updates the texts of rows first to last; if the view's row count no longer matches the list, the
// whole list is rebuilt before the given rows are selected.
void ListTab::ShowChanged(int first, int last, const QList<int>& selected)
{
    refreshRows(first, last);
    if (m_view->topLevelItemCount() != entryCount())
        RefreshList();
    emit listChanged();
    selectRows(selected);
}

// Rows must be ascending for runs to be found: rows 1, 2, 3 and 7 give the ranges 1 to 3 and 7 to
// 7. An empty list clears the selection; otherwise the last row becomes current without changing
// the selection and is scrolled into view.
void ListTab::selectRows(const QList<int>& rows)
{
    QItemSelection selection;
    QAbstractItemModel* model = m_view->model();
    // Each range spans every column, so whole rows are selected.
    const int lastColumn = model->columnCount() - 1;
    // Neighbouring rows make one range: selecting a thousand rows is then
    // one change of the selection, not a thousand.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model->index(rows[i], 0), model->index(rows[j], lastColumn));
        i = j + 1;
    }
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (rows.isEmpty())
        return;
    QTreeWidgetItem* current = m_view->topLevelItem(rows.constLast());
    m_view->selectionModel()->setCurrentIndex(m_view->model()->index(rows.constLast(), 0),
                                              QItemSelectionModel::NoUpdate);
    m_view->scrollToItem(current);
}

// Makes row current and opens its dialog as a user edit would; a row the view lacks does nothing.
void ListTab::EditRow(int row)
{
    QTreeWidgetItem* item = m_view->topLevelItem(row);
    if (!item)
        return;
    m_view->setCurrentItem(item);
    m_view->scrollToItem(item);
    editSelected();
}

// When editCommand gives no step, because the dialog was cancelled or nothing changed, the row is
// still redrawn and reselected so the view shows the entry as it now is.
void ListTab::editSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    QUndoCommand* command = editCommand(row);
    if (command)
        push(command);
    else
        ShowChanged(row, row, {row});
}

// One row gets the plain confirmation, several a question with their count, such as "3 Felder
// löschen?" in the field list. On no, the first of the rows becomes current again; on yes the
// step's text names the single entry or the count.
void ListTab::deleteSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const bool yes =
        rows.size() == 1
            ? userInteraction().confirmDelete(this)
            : userInteraction().confirmDelete(this, entriesName(int(rows.size())) + u" löschen?"_s);
    if (!yes) {
        changedSelecting(rows.constFirst());
        return;
    }
    const QString what = rows.size() == 1 ? entryName(rows.constFirst())
                                          : entriesName(int(rows.size()));
    push(removeCommand(rows, what + u" löschen"_s));
}

// Does nothing when the block would leave the list: with 5 entries and rows 3 and 4, a step of 1
// would put row 4 at 5, past the end. The arrow buttons pass -1 or 1.
void ListTab::moveSelected(int step)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || rows.constFirst() + step < 0 || rows.constLast() + step >= entryCount())
        return;
    const QString what = rows.size() == 1 ? entryName(rows.constFirst())
                                          : entriesName(int(rows.size()));
    push(moveCommand(rows, step, what + (step < 0 ? u" nach oben"_s : u" nach unten"_s) +
                                     u" verschieben"_s));
}

// The combo box position is the template's index, -1 when none is chosen. A null command shows its
// problem text as a note, or nothing when there is none; an Exception becomes a warning and no
// step is pushed. The push itself runs outside the try.
void ListTab::insertTemplate()
{
    const int position = m_templateBox->currentIndex();
    if (position < 0)
        return;
    QUndoCommand* command = nullptr;
    try {
        QString problem;
        command = templateCommand(position, problem);
        if (!command) {
            if (!problem.isEmpty())
                userInteraction().note(this, problem);
            return;
        }
    } catch (const Exception& e) {
        userInteraction().inform(this, u"Vorlagen"_s,
                                 u"Die Vorlage kann nicht eingefügt werden.\n"_s + e.message(),
                                 QMessageBox::Warning);
        return;
    }
    push(command);
}

// False from storeTemplate or an Exception ends here without templatesChanged, so listeners
// refresh their template lists only after a successful store.
void ListTab::storeSelectedAsTemplate()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    try {
        if (!storeTemplate(row))
            return;
    } catch (const Exception& e) {
        userInteraction().inform(this, u"Vorlagen"_s,
                                 u"Die Vorlage kann nicht gespeichert werden.\n"_s + e.message(),
                                 QMessageBox::Warning);
        return;
    }
    emit templatesChanged();
}
