#include "app/application.h"

#include "app/mainwindow.h"
#include "common/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWindow>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Calls back once, on the first expose of the window.
class ExposeWatcher : public QObject
{
public:
    ExposeWatcher(TfrmMain& window, std::function<void(TfrmMain&)> callback)
        : m_window(window), m_callback(std::move(callback))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_callback && event->type() == QEvent::Expose && m_window.windowHandle()->isExposed()) {
            auto callback = std::move(m_callback);
            m_callback = nullptr;
            callback(m_window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmMain& m_window;
    std::function<void(TfrmMain&)> m_callback;
};

} // namespace

int RunOrdivo(int& argc, char** argv, const std::function<void(TfrmMain&)>& whenShown)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Ordivo"_s);
    QApplication::setApplicationDisplayName(u"Ordivo"_s);
    QApplication::setApplicationVersion(ProgramVersion());
    // Lets the desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(u"de.ordivo.Ordivo"_s);

    // The file manager starts us with the file the user double-clicked.
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Erstellt Bestellformulare für Webseiten."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"projekt"_s,
                                 u"Eine .ovx-Datei, die statt des Startprojekts geöffnet wird."_s,
                                 u"[projekt.ovx]"_s);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("ordivo: höchstens eine Projektdatei angeben (--help zeigt die Aufrufform)\n",
                   stderr);
        return 1;
    }

    // The toolkit's own texts (dialog buttons and the like) in German; without
    // the translation file it keeps its English ones.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    int result = 0;
    {
        TfrmMain window;
        if (!files.isEmpty())
            window.SetStartProjectFile(QFileInfo(files.first()).absoluteFilePath());
        ExposeWatcher watcher(window, whenShown);
        window.winId();
        window.windowHandle()->installEventFilter(&watcher);
        window.show();
        result = QApplication::exec();
    }
    return result;
}
