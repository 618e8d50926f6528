// The desktop's "FormMailer-Paket exportieren…" through its function, for the
// package test: copied beside the installed programs, it takes their folder
// as its program folder, so the package is made from the installed files.
//
//   ordivo-desktop-export PROJECT.ovx FOLDER
//
// Exit status 0 when the command wrote the package without a question or an
// error box; what went wrong otherwise on standard error.
#include "guitestsupport.h"

#include <QStatusBar>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("Aufruf: ordivo-desktop-export PROJEKT.ovx ORDNER\n", stderr);
        return 2;
    }
    const QString folder = arguments.at(2);
    const auto fail = [](const QString& problem) {
        std::fputs(qPrintable(u"ordivo-desktop-export: "_s + problem + u'\n'), stderr);
        return 1;
    };

    StartedWindow s;
    if (!s.window.OpenProjectFile(arguments.at(1)))
        return fail(u"das Projekt wurde nicht geöffnet: "_s + arguments.at(1));
    s.ui.fileNames = {folder};
    s.ui.passwords = {u"Bestellbuch-Passwort"_s};
    s.window.CmdExportFormMailer();

    for (const ScriptedInteraction::Error& error : s.ui.errors)
        return fail(error.errorLine + u": "_s + error.reason + u' ' + error.details);
    for (const ScriptedInteraction::Asked& asked : s.ui.asked) {
        // The closing message is the one box the command shows.
        if (asked.icon != QMessageBox::Information || asked.buttons != QMessageBox::Ok ||
            !asked.text.startsWith(u"Das FormMailer-Paket steht im Ordner "_s + folder))
            return fail(u"unerwartete Frage: "_s + asked.text);
    }
    const QString status = s.window.statusBar()->currentMessage();
    if (status != u"FormMailer-Paket exportiert: "_s + folder)
        return fail(u"Statuszeile: "_s + status);
    return 0;
}
