#pragma once

#include <QDialog>

#include <memory>

struct FormSettings;
class QLineEdit;
class QsciScintilla;

namespace Ui {
class TfrmErwEinstellungen;
}

// The form-wide settings that have no place on the main window's tabs:
// encoding, price mode, IP information, the error pages and the project's own
// page template. The caller fills it from the settings and takes the values
// back only when the dialog ends with OK.
class TfrmErwEinstellungen : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmErwEinstellungen(QWidget* parent);
    ~TfrmErwEinstellungen() override;

    // A value that is not in a list leaves that list on its first entry.
    void LoadFromSettings(const FormSettings& settings);
    void SaveToSettings(FormSettings& settings) const;

    QsciScintilla* TemplateEditor() const;
    // Where the standard template is read from; the program directory's
    // template of the project's layout unless set otherwise.
    void SetStandardTemplateFile(const QString& path)
    {
        m_standardTemplateFile = path;
        m_standardTemplateFileSet = true;
    }
    // "Standard wiederherstellen": after a yes, the editor holds the standard
    // template of the project's layout again.
    void RestoreStandardTemplate();

protected:
    // The editor is refilled at every showing, from the project's template or,
    // when it has none, from the standard one.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTemplate();
    // False, after telling the user, when the standard template cannot be read.
    bool loadStandardTemplate(QString& text);
    void testLink(const QLineEdit* edit);

    std::unique_ptr<Ui::TfrmErwEinstellungen> m_ui;
    QString m_template;
    QString m_standardTemplateFile;
    bool m_standardTemplateFileSet = false;
    // The standard template as last shown: an editor still holding it stores
    // no template of its own, so the page keeps following its layout.
    QString m_standardTemplate;
};
