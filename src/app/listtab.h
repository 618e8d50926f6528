#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

class OrderFormProject;
class QComboBox;
class QMenu;
class QTreeWidget;
class QUndoCommand;
class QUndoStack;

// What sets the tabs "Felder" and "Artikel" apart in their common frame.
struct ListTabSetup
{
    // objectName of the list view.
    QString viewName;
    // Names the buttons and menu entries, e.g. "Feld" gives "sbFeldNeu" and "mnuFeldNeu".
    QString commandPrefix;
    // Header and width of each column.
    QList<std::pair<QString, int>> columns;
    QString templateBoxName;
    QString insertButtonName;
    // The context menu entry that stores the selected entry as a template.
    QString storeActionName;
    QString storeActionText;
};

// The common frame of the tabs "Felder" and "Artikel": a report view of one
// of the project's lists, with the buttons and menus that change it. The view
// is only a picture of the list: every command goes onto the editing history
// as one step, changes the project's list, brings the rows it touched up to
// date and emits listChanged; undo and redo do the same. On a list of
// thousands a command costs the rows it touches, not a rebuild of the view.
// Several rows can be selected: delete and move act on all of them.
class ListTab : public QWidget
{
    Q_OBJECT

public:
    QTreeWidget* ListView() const { return m_view; }
    QComboBox* TemplateBox() const { return m_templateBox; }
    // The menu of the kinds of new entries, shown by "Neu".
    QMenu* NewMenu() const { return m_newMenu; }
    QMenu* ContextMenu() const { return m_contextMenu; }

    // Rebuilds the view from the list; no row stays selected.
    void RefreshList();
    // Refills the template choice from the library; no entry stays chosen.
    void RefreshTemplates();
    // Selects the row and opens its dialog, as a double-click on it does;
    // nothing for a row the list does not have.
    void EditRow(int row);

    // The history the commands go onto; until one is set, a history of the
    // tab's own.
    void SetHistory(QUndoStack& history) { m_history = &history; }
    QUndoStack& History() const { return *m_history; }

    // What a command, its undo or its redo did to the list, shown in the view.
    // Entries now at `rows` (ascending) were put in; they are selected.
    void ShowInserted(const QList<int>& rows);
    // The entries that stood at `rows` (ascending) were taken out; the row
    // that takes the first one's place is selected.
    void ShowRemoved(const QList<int>& rows);
    // The entries from `first` to `last` changed or changed places; `selected`
    // is selected.
    void ShowChanged(int first, int last, const QList<int>& selected);

signals:
    // The list changed (or a dialog on it ended); this view shows it already.
    void listChanged();
    // A template was added to the library: the template choices must be refilled.
    void templatesChanged();

protected:
    ListTab(OrderFormProject& project, const ListTabSetup& setup, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The row the user works on: the current row when it is selected, else
    // the first selected one; -1 when no row is selected.
    int selectedRow() const;
    // The selected rows, ascending.
    QList<int> selectedRows() const;
    // Emits listChanged and then selects `row` of the view, when it has one,
    // so the user goes on where the command left him.
    void changedSelecting(int row);
    // Runs the command and puts it on the history; nothing for nullptr.
    void push(QUndoCommand* command);

    virtual int entryCount() const = 0;
    virtual QStringList rowTexts(int row) const = 0;
    // The entry as a command names it: "Artikel „Sonntagstorte“".
    virtual QString entryName(int row) const = 0;
    // So many entries: "3 Artikel".
    virtual QString entriesName(int count) const = 0;
    // Opens the entry's dialog; the step "OK" made, or nullptr when it was
    // cancelled or changed nothing.
    virtual QUndoCommand* editCommand(int row) = 0;
    // The steps that take the entries at `rows` (ascending) out of the list,
    // or move each of them by `step` places.
    virtual QUndoCommand* removeCommand(const QList<int>& rows, const QString& text) = 0;
    virtual QUndoCommand* moveCommand(const QList<int>& rows, int step, const QString& text) = 0;
    // A library file that cannot be read lists nothing and is described in
    // `problem`, here and below.
    virtual QStringList templateNames(QString& problem) const = 0;
    // The step that appends a copy of the template at that position; nullptr
    // when the library has none there. Errors of the template's content are
    // raised.
    virtual QUndoCommand* templateCommand(int position, QString& problem) = 0;
    // Adds the entry to the template library; false when such an entry is
    // not kept as a template. Errors of the library file are raised.
    virtual bool storeTemplate(int row) = 0;

    OrderFormProject& m_project;

private:
    // The texts of the rows from `first` to `last` anew from their entries.
    void refreshRows(int first, int last);
    // Exactly these rows are selected; the last of them is current.
    void selectRows(const QList<int>& rows);
    void editSelected();
    void deleteSelected();
    void moveSelected(int step);
    void insertTemplate();
    void storeSelectedAsTemplate();

    QTreeWidget* m_view = nullptr;
    QComboBox* m_templateBox = nullptr;
    QMenu* m_newMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    QUndoStack* m_history = nullptr;
};
