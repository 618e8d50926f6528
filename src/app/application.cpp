#include "app/application.h"

#include "app/mainwindow.h"
#include "common/version.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWindow>

#include <cstdio>
#include <string_view>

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

// The toolkit's own texts (dialog buttons, the usage of --help) in German;
// without the translation file it keeps its English ones.
void loadToolkitTexts(QTranslator& translator)
{
    if (translator.load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

void nameApplication()
{
    QCoreApplication::setApplicationName(u"Ordivo"_s);
    QCoreApplication::setApplicationVersion(ProgramVersion());
}

// The file manager starts us with the file the user double-clicked.
void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(u"Erstellt Bestellformulare für Webseiten."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"projekt"_s,
                                 u"Eine .ovx-Datei, die statt des Startprojekts geöffnet wird."_s,
                                 u"[projekt.ovx]"_s);
}

// --help and --version need no window: asked on a machine without a display
// they must answer rather than abort in the window system's set-up.
bool asksForUsageOrVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        for (const std::string_view option :
             {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (argument == option)
                return true;
    }
    return false;
}

} // namespace

int RunOrdivo(int& argc, char** argv, const std::function<void(TfrmMain&)>& whenShown)
{
    if (asksForUsageOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameApplication();
        QTranslator toolkitTexts;
        loadToolkitTexts(toolkitTexts);
        QCommandLineParser parser;
        describeCommandLine(parser);
        // Prints the usage or the version and ends the program.
        parser.process(app);
        return 0;
    }

    QApplication app(argc, argv);
    nameApplication();
    QApplication::setApplicationDisplayName(u"Ordivo"_s);
    // Lets the desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(u"de.ordivo.Ordivo"_s);
    // Task bars that do not read the desktop entry take the window's own icon.
    QApplication::setWindowIcon(AppIcon(u"ordivo"_s));

    QTranslator toolkitTexts;
    loadToolkitTexts(toolkitTexts);
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("ordivo: höchstens eine Projektdatei angeben (--help zeigt die Aufrufform)\n",
                   stderr);
        return 1;
    }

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
