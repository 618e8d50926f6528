// Fuzz target: every file that the project reader accepts must make both
// pages, save, load again, and save again to the same bytes and the same
// pages. A difference or a sanitizer report stops the run with the input.

#include "exportfixtures.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/htmlpage.h"
#include "export/fieldgenerator.h"
#include "project/orderformproject.h"
#include "project/projectfile.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

struct Pages
{
    QString standard;
    QString bootstrap;
    bool operator==(const Pages&) const = default;
};

// False when an export refuses the project with an error of its own, which
// the program reports to the user: that is no finding.
bool makePages(const OrderFormProject& project, Pages& pages)
{
    try {
        pages.standard = PageWithoutFormId(project, LayoutStandard);
        pages.bootstrap = PageWithoutFormId(project, LayoutBootstrap);
        HtmlPageBytes(pages.standard, project.settings.encoding);
        HtmlPageBytes(pages.bootstrap, project.settings.encoding);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "fuzz_project: %s\n", what);
    std::abort();
}

struct Workspace
{
    TemporaryConfigDir config;
    QTemporaryDir dir;
};

Workspace* workspace = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Workspace space;
    workspace = &space;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = workspace->dir.filePath(u"input.ovx"_s);
    const QString first = workspace->dir.filePath(u"first.ovx"_s);
    const QString second = workspace->dir.filePath(u"second.ovx"_s);
    if (!writeFile(input, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        finding("cannot write the input file");

    OrderFormProject project;
    if (!LoadProject(project, input))
        return 0;
    Pages pages;
    if (!makePages(project, pages))
        return 0;

    SaveProject(project, first);
    OrderFormProject reloaded;
    if (!LoadProject(reloaded, first))
        finding("the saved project does not load");
    SaveProject(reloaded, second);
    if (readFile(first) != readFile(second))
        finding("the second save differs from the first");
    Pages again;
    if (!makePages(reloaded, again) || !(again == pages))
        finding("the page changed after a save and a load");
    return 0;
}
