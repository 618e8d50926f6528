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
// is only a picture of the list: every command changes the project's list,
// brings the rows it touched up to date and emits listChanged. On a list of
// thousands a command costs one row, not a rebuild of the whole view.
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

signals:
    // The list changed (or a dialog on it ended); this view shows it already.
    void listChanged();
    // A template was added to the library: the template choices must be refilled.
    void templatesChanged();

protected:
    ListTab(OrderFormProject& project, const ListTabSetup& setup, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The view's row of the list entry, or -1 when no row is selected.
    int selectedRow() const;
    // Emits listChanged and then selects `row` of the view, when it has one,
    // so the user goes on where the command left him.
    void changedSelecting(int row);
    // The same after a command that may have appended entries: their rows
    // are added, and the last row is selected when the list grew beyond
    // `countBefore`.
    void changedAfterAppend(int countBefore);

    virtual int entryCount() const = 0;
    virtual QStringList rowTexts(int row) const = 0;
    // Opens the entry's dialog; the view is rebuilt afterwards in any case.
    virtual void editEntry(int row) = 0;
    virtual void swapEntries(int first, int second) = 0;
    virtual void removeEntry(int row) = 0;
    // A library file that cannot be read lists nothing and is described in
    // `problem`, here and below.
    virtual QStringList templateNames(QString& problem) const = 0;
    // Appends a copy of the template at that position; false when the
    // library has none there. Errors of the template's content are raised.
    virtual bool appendTemplate(int position, QString& problem) = 0;
    // Adds the entry to the template library; false when such an entry is
    // not kept as a template. Errors of the library file are raised.
    virtual bool storeTemplate(int row) = 0;

    OrderFormProject& m_project;

private:
    // The texts of the rows from `first` to `last` anew from their entries.
    void refreshRows(int first, int last);
    void editSelected();
    void deleteSelected();
    void moveSelected(int step);
    void insertTemplate();
    void storeSelectedAsTemplate();

    QTreeWidget* m_view = nullptr;
    QComboBox* m_templateBox = nullptr;
    QMenu* m_newMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
};
