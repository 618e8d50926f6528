// The commands that act on the whole project: new, open, save, export,
// preview, copy, help and the settings dialogs.

#include "app/mainwindow.h"

#include "app/checkpanel.h"
#include "app/settingspages.h"
#include "app/undocommands.h"
#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/platform.h"
#include "common/xmlfile.h"
#include "dialogs/aboutbox.h"
#include "dialogs/erweinstellungen.h"
#include "dialogs/formmailertemplates.h"
#include "dialogs/projectsettings.h"
#include "dialogs/templatedialogs.h"
#include "export/exportfactory.h"
#include "export/packagefolder.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "widgets/userinteraction.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QUndoStack>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString kProjectFilter = u"Ordivo-Datei (*.ovx);;Alle Dateien (*)"_s;
const QString kHtmlFilter = u"HTML-Datei (*.html *.htm)"_s;
const QString kHelpUrl = u"https://www.ordivo.de/hilfe_win/"_s;
constexpr int kStatusMessageTime = 8000;

} // namespace

void TfrmMain::reportErrors(const std::function<void()>& body)
{
    try {
        body();
    } catch (const Exception& e) {
        userInteraction().inform(this, u"Fehler"_s, e.message(), QMessageBox::Critical);
    } catch (const std::exception& e) {
        userInteraction().inform(this, u"Fehler"_s, QString::fromLocal8Bit(e.what()),
                                 QMessageBox::Critical);
    }
}

bool TfrmMain::ExportPage(const QString& path, QString& error)
{
    // The page is made once, into the file and the source view together.
    QByteArray shown;
    bool saved = false;
    {
        // A text per field: a broken language file is one box per export.
        const OneMessagePerTask oneExport;
        saved = SaveHtmlPage(
            path,
            [&](TextSink& file) {
                Utf8Sink view(shown);
                TeeSink both(file, view);
                TExportFactory::WriteHtml(m_project, m_project.settings.ComboFormType, both);
            },
            m_project.settings.encoding, error);
    }
    showSource(shown);
    return saved;
}

void TfrmMain::ShowHtmlSource()
{
    // The view keeps its text as UTF-8: the page goes there without ever
    // being one string of twice its size.
    QByteArray page;
    {
        const OneMessagePerTask oneExport;
        Utf8Sink sink(page);
        TExportFactory::WriteHtml(m_project, m_project.settings.ComboFormType, sink);
    }
    showSource(page);
}

void TfrmMain::showSource(const QByteArray& page)
{
    QsciScintilla* view = SourceView();
    // Every change notice hands the screen reader the old and the new text,
    // each turned into a QString: only worth it while one listens.
    const bool notify = QAccessible::isActive();
    const long mask = view->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    if (!notify)
        view->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0ul);
    view->setReadOnly(false);
    // Room for the whole page at once instead of growing in steps.
    view->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    view->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, ulong(page.size()) + 1);
    view->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, ulong(page.size()), page.constData());
    view->setReadOnly(true);
    if (!notify)
        view->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
}

void TfrmMain::NewProject()
{
    replaceProject(m_defaultProjectFile);
    setUntitled();
    showProject();
    startHistory();
}

void TfrmMain::NewEmptyProject()
{
    // The layout and the cart live in memory only, as when a file is read.
    FormSettings initial;
    initial.chkCart = m_project.settings.chkCart;
    initial.ComboFormType = m_project.settings.ComboFormType;
    m_project.settings = std::move(initial);
    m_project.fields.clear();
    m_project.articles.clear();
    setUntitled();
    showProject();
    startHistory();
}

void TfrmMain::CmdNew()
{
    if (askToSave())
        NewProject();
}

void TfrmMain::CmdNewEmpty()
{
    if (askToSave())
        NewEmptyProject();
}

void TfrmMain::CmdOpen()
{
    if (!askToSave())
        return;
    const QString path =
        userInteraction().openFileName(this, u"Öffnen"_s, kProjectFilter, u"ovx"_s);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    OpenProjectFile(path);
}

void TfrmMain::OpenDroppedFile(const QString& path)
{
    if (askToSave())
        OpenProjectFile(path);
}

void TfrmMain::OpenRecentProject(const QString& path)
{
    if (!askToSave())
        return;
    // Gone since the menu was shown: nothing changes, as with a file that
    // vanished from the open dialog.
    if (QFileInfo(path).isFile())
        OpenProjectFile(path);
    else
        refreshRecentMenu();
}

bool TfrmMain::OpenProjectFile(const QString& path)
{
    // A file that is no project leaves the project and its name as they were,
    // so the next save cannot overwrite that file with the current project.
    DamagedProject damaged;
    // Taken before reading: a change made meanwhile is one the project lacks.
    const std::optional<FileStamp> stamp = FileStamp::Of(path);
    if (!replaceProject(path, &damaged)) {
        if (damaged.readable)
            offerDamagedProject(damaged);
        return false;
    }
    setProjectFile(path);
    m_fileStamp = stamp;
    rememberProject(path);
    showProject();
    startHistory();
    return true;
}

bool TfrmMain::replaceProject(const QString& path, DamagedProject* damaged)
{
    LoadError error;
    if (ReplaceProject(m_project, path, m_formMailers, &error, damaged))
        return true;
    userInteraction().showError(this, LoadFailureHeadline(error.failure, path), error.reason,
                                error.technical);
    return false;
}

void TfrmMain::offerDamagedProject(DamagedProject& damaged)
{
    QString question = u"Nicht übernommen werden kann:"_s;
    for (const QString& line : std::as_const(damaged.leftOut))
        question += u"\n• "_s + line;
    question += u"\n\nSoll alles Übrige geöffnet werden? Es wird ein neues, unbenanntes "
                u"Projekt; die beschädigte Datei bleibt, wie sie ist."_s;
    if (userInteraction().ask(this, QMessageBox::Warning, u"Beschädigtes Projekt"_s, question,
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    m_project.settings = std::move(damaged.readable->settings);
    m_project.fields = std::move(damaged.readable->fields);
    m_project.articles = std::move(damaged.readable->articles);
    // Never under the damaged file's name, and never taken for saved.
    setUntitled();
    showProject();
    startHistory();
    m_history->resetClean();
    updateChangeMark();
}

void TfrmMain::CmdSave()
{
    save();
}

void TfrmMain::CmdSaveAs()
{
    saveAs();
}

TfrmMain::SaveResult TfrmMain::save()
{
    if (!m_project.HasFileName || m_project.ProjectFileName.isEmpty())
        return saveAs();
    // Another Ordivo, a sync tool or an editor may have written the file
    // since: overwriting it unasked would lose their work.
    const std::optional<FileStamp> now = FileStamp::Of(m_project.ProjectFileName);
    if (m_fileStamp && now && *now != *m_fileStamp) {
        const auto answer = userInteraction().askLabelled(
            this, QMessageBox::Warning, u"Speichern"_s,
            u"Die Datei wurde inzwischen von einem anderen Programm geändert. Trotzdem "
            u"speichern?"_s,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Save, QMessageBox::No,
            {{QMessageBox::Save, u"Speichern unter…"_s}});
        if (answer == QMessageBox::Save)
            return saveAs();
        if (answer != QMessageBox::Yes)
            return SaveResult::Cancelled;
    }
    return saveTo(m_project.ProjectFileName);
}

TfrmMain::SaveResult TfrmMain::saveAs()
{
    const QString path = userInteraction().saveFileName(this, u"Speichern unter"_s, kProjectFilter,
                                                        u"formular.ovx"_s, u"ovx"_s);
    if (path.isEmpty())
        return SaveResult::Cancelled;
    const SaveResult result = saveTo(path);
    if (result == SaveResult::Saved) {
        setProjectFile(path);
        rememberProject(path);
    }
    return result;
}

bool TfrmMain::askToSave()
{
    if (!HasUnsavedChanges())
        return true;
    // One question for new, open, drop and close, naming what would be lost.
    const QString name = m_project.HasFileName ? QFileInfo(m_project.ProjectFileName).fileName()
                                               : u"unbenannt.ovx"_s;
    const auto answer = userInteraction().ask(
        this, QMessageBox::Question, u"Speichern?"_s,
        u"Änderungen an „%1“ speichern?"_s.arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // A cancelled file dialog after "Ja" stops the caller too: going on
    // would drop the work the user just said to keep.
    if (answer == QMessageBox::Yes)
        return save() == SaveResult::Saved;
    return answer == QMessageBox::No;
}

TfrmMain::SaveResult TfrmMain::saveTo(const QString& path)
{
    SaveResult result = SaveResult::Failed;
    reportErrors([&] {
        XmlFile::WriteBytes(ProjectBytes(m_project), path);
        m_fileStamp = FileStamp::Of(path);
        m_history->setClean();
        updateChangeMark();
        result = SaveResult::Saved;
        statusBar()->showMessage(u"Gespeichert: "_s + QDir::toNativeSeparators(path),
                                 kStatusMessageTime);
    });
    return result;
}

void TfrmMain::CmdCheck()
{
    m_checkPanel->Check();
}

void TfrmMain::CmdExportHtml()
{
    if (!m_checkPanel->ConfirmPublish(u"exportieren"_s))
        return;
    // The page of this project goes where it went last time, as a rule.
    const QString last = m_project.settings.HTMLExportFileName;
    QString proposed = u"formular.htm"_s;
    if (!last.isEmpty())
        proposed = QFileInfo(last).absoluteDir().exists() ? last : QFileInfo(last).fileName();
    const QString path = userInteraction().saveFileName(this, u"HTML-Export"_s, kHtmlFilter,
                                                        proposed, u"htm"_s);
    if (path.isEmpty())
        return;
    reportErrors([&] {
        QString error;
        if (!ExportPage(path, error)) {
            userInteraction().failure(this, error);
            return;
        }
        statusBar()->showMessage(u"Exportiert: "_s + QDir::toNativeSeparators(path),
                                 kStatusMessageTime);
        if (m_project.settings.HTMLExportFileName != path) {
            // Kept in the project, though no edit: the project counts as
            // changed without a step to undo.
            m_project.settings.HTMLExportFileName = path;
            m_history->resetClean();
        }
        offerPackageUpdate();
    });
}

QString TfrmMain::PackageFolder() const
{
    if (!m_project.HasFileName || m_project.ProjectFileName.isEmpty())
        return {};
    try {
        return TProgramSettings::GetInstance().PackageFolder(m_project.ProjectFileName);
    } catch (const Exception&) {
        return {};
    }
}

void TfrmMain::offerPackageUpdate()
{
    // A page the form-mailer does not know any more has its orders refused.
    const QString dir = PackageFolder();
    if (dir.isEmpty() || !QFileInfo::exists(QDir(dir).filePath(
                             QString::fromLatin1(FormMailerDataName))))
        return;
    if (PackageFingerprint(dir) == FormMailerFingerprint(m_project))
        return;
    const QString shown = QDir::toNativeSeparators(dir);
    if (userInteraction().ask(
            this, QMessageBox::Question, u"HTML-Export"_s,
            u"Die Seite passt nicht mehr zum FormMailer-Paket in „%1“: der FormMailer würde "
            u"ihre Bestellungen abweisen. Soll die Datendatei formmail-daten.php des Pakets "
            u"jetzt aktualisiert werden? Laden Sie sie danach zusammen mit der Seite hoch."_s
                .arg(shown),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    UpdateFormMailerData(m_project, dir);
    statusBar()->showMessage(u"FormMailer-Daten aktualisiert: "_s + shown, kStatusMessageTime);
}

void TfrmMain::CmdExportFormMailer()
{
    const QString title = u"FormMailer-Paket exportieren"_s;
    // A new folder beside the project: the package's files never mix with
    // the project and its page.
    QString proposed = PackageFolder();
    if (proposed.isEmpty() && m_project.HasFileName && !m_project.ProjectFileName.isEmpty())
        proposed = QFileInfo(m_project.ProjectFileName).absoluteDir().filePath(u"formmailer"_s);
    const QString dir = userInteraction().directoryName(this, title, proposed);
    if (dir.isEmpty())
        return;
    reportErrors([&] {
        const QString shown = QDir::toNativeSeparators(dir);
        PackageOptions options;
        const QStringList foreign = ForeignPackageFiles(dir);
        if (!foreign.isEmpty()) {
            if (userInteraction().ask(
                    this, QMessageBox::Warning, title,
                    u"Im Ordner „%1“ liegen Dateien, die nicht zu einem FormMailer-Paket "
                    u"gehören: %2. Dateien des Pakets ersetzen dort Dateien gleichen Namens. "
                    u"Das Paket trotzdem in diesen Ordner schreiben?"_s.arg(shown,
                                                                         foreign.join(u", "_s)),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                return;
            options.allowForeignFiles = true;
        }
        const bool configExists =
            QFileInfo::exists(QDir(dir).filePath(QString::fromLatin1(FormMailerConfigName)));
        if (configExists)
            options.replaceConfig =
                userInteraction().ask(
                    this, QMessageBox::Question, title,
                    u"Im Ordner gibt es schon eine formmail-config.php, vielleicht von Hand "
                    u"angepasst (SMTP, Grenzen). Soll sie durch eine neue ersetzt werden? "
                    u"Mit „Nein“ bleibt sie, wie sie ist; die Daten der Seite kommen in jedem "
                    u"Fall neu."_s,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
        const std::optional<QString> password = userInteraction().newPassword(
            this, title,
            configExists && !options.replaceConfig
                ? u"Neues Passwort für das Bestellbuch (bestellungen.php). Leer lassen: das "
                  u"bisherige bleibt."_s
                : u"Passwort für das Bestellbuch (bestellungen.php). Leer lassen: das "
                  u"Bestellbuch bleibt gesperrt, bis Sie beim nächsten Export eines "
                  u"setzen."_s);
        if (!password)
            return;
        if (!password->isEmpty())
            options.password = password;
        ExportFormMailerPackage(m_project, dir, options);
        if (m_project.HasFileName && !m_project.ProjectFileName.isEmpty()) {
            try {
                TProgramSettings::GetInstance().SetPackageFolder(m_project.ProjectFileName, dir);
            } catch (const Exception&) {
                // Only the offer to update the package later is lost.
            }
        }
        statusBar()->showMessage(u"FormMailer-Paket exportiert: "_s + shown, kStatusMessageTime);
        userInteraction().inform(
            this, title,
            u"Das FormMailer-Paket steht im Ordner %1. Laden Sie den Ordner auf Ihren Webspace, "
            "tragen Sie die Adresse von formmail.php als „Pfad zum FormMailer“ ein und prüfen "
            "Sie sie mit „Link testen“."_s.arg(shown));
    });
}

QString TfrmMain::PreviewFile() const
{
    return m_previewDir ? m_previewDir->filePath(u"tempzqform.htm"_s) : QString();
}

void TfrmMain::CmdPreview()
{
    if (!m_checkPanel->ConfirmPreview())
        return;
    if (!m_previewDir) {
        m_previewDir = std::make_unique<QTemporaryDir>(TZqPlatform::GetTempDir() +
                                                       u"ordivo-vorschau-XXXXXX"_s);
        if (!m_previewDir->isValid()) {
            userInteraction().inform(this, u"Fehler"_s,
                                     u"Für die Vorschau lässt sich kein Ordner anlegen: "_s +
                                         m_previewDir->errorString(),
                                     QMessageBox::Critical);
            m_previewDir.reset();
            return;
        }
    }
    const QString path = PreviewFile();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        userInteraction().inform(this, u"Information"_s, u"Die alte Vorschau lässt sich nicht löschen: "_s + path);
    reportErrors([&] {
        QString error;
        if (ExportPage(path, error))
            userInteraction().openUrl(QUrl::fromLocalFile(path));
        else
            userInteraction().failure(this, error);
    });
}

void TfrmMain::CmdCopySource()
{
    reportErrors([this] {
        ShowHtmlSource();
        QApplication::clipboard()->setText(SourceView()->text());
        userInteraction().inform(this, u"Quelltext kopiert"_s,
                                 u"Quelltext wurde in die Zwischenablage kopiert."_s);
    });
}

void TfrmMain::CmdHelp()
{
    userInteraction().openUrl(QUrl(kHelpUrl));
}

void TfrmMain::CmdInfo()
{
    BuildPages();
    m_aboutBox->exec();
}

void TfrmMain::CmdExtendedSettings()
{
    TfrmErwEinstellungen dialog(this);
    dialog.LoadFromSettings(m_project.settings);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FormSettings before = m_project.settings;
    dialog.SaveToSettings(m_project.settings);
    recordSettings(before, u"Erweiterte Einstellungen ändern"_s);
    // No tab shows these settings, but the page does: a source view in sight
    // must not keep showing the old one.
    if (SourceView()->isVisible())
        reportErrors([this] { ShowHtmlSource(); });
}

void TfrmMain::CmdProjectProperties()
{
    const FormSettings before = m_project.settings;
    TfrmProjectSettings dialog(m_project.settings, this);
    if (dialog.exec() == QDialog::Accepted)
        recordSettings(before, u"Eigenschaften ändern"_s);
}

void TfrmMain::recordSettings(const FormSettings& before, const QString& text)
{
    if (SameStoredSettings(before, m_project.settings))
        return;
    m_history->push(new SettingsCommand(m_project.settings, before, text, [this] {
        SettingsTab()->LoadFromSettings();
        if (SourceView()->isVisible())
            reportErrors([this] { ShowHtmlSource(); });
    }));
}

void TfrmMain::CmdManageFieldTemplates()
{
    TfrmVorlagen dialog(this);
    dialog.exec();
    // Reading an unchanged library again would only repeat the message the
    // dialog gave about a broken file.
    if (dialog.LibraryChanged())
        RefreshTemplateLists();
}

void TfrmMain::CmdManageArticleTemplates()
{
    TArticleTemplateDlg dialog(this);
    dialog.exec();
    if (dialog.LibraryChanged())
        RefreshTemplateLists();
}

void TfrmMain::CmdManageFormMailers()
{
    TfrmFormMailerTemplates dialog(this);
    // Only a saved library can offer anything new; reading an unchanged one
    // again would repeat the dialog's message about a broken file.
    if (dialog.exec() == QDialog::Accepted)
        RefreshFormMailerList();
}
