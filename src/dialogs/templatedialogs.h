#pragma once

#include "project/templatelibrary.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TemplateDialog;
}
class QListWidget;

// Lists the templates of one library and deletes them. The list is read from
// the file at every showing; a deletion writes the file at once.
class TemplateLibraryDialog : public QDialog
{
    Q_OBJECT

public:
    ~TemplateLibraryDialog() override;

    QListWidget* TemplateList() const;
    // True once a template was deleted: the main window's template choices
    // no longer match the library.
    bool LibraryChanged() const { return m_changed; }

    // Refills the list from the library file. A missing or unreadable file
    // is told to the user and leaves the list empty.
    void FillList();
    // "&Vorlage löschen": asks, then removes the selected template from the
    // file. Without a selection nothing happens.
    void DeleteSelected();

protected:
    TemplateLibraryDialog(TemplateLibrary library, QWidget* owner);

    void showEvent(QShowEvent* event) override;

    std::unique_ptr<Ui::TemplateDialog> ui;

private:
    TemplateLibrary m_library;
    bool m_changed = false;
};

// The field templates of "vorlagen.xml"; its texts come from lang.ini.
class TfrmVorlagen : public TemplateLibraryDialog
{
    Q_OBJECT

public:
    explicit TfrmVorlagen(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// The article templates of "vorlagen_artikel.xml"; its texts are fixed.
class TArticleTemplateDlg : public TemplateLibraryDialog
{
    Q_OBJECT

public:
    explicit TArticleTemplateDlg(QWidget* owner = nullptr);
};
