// Fuzz target: the INI readers. Whatever "ProgramSettings.ini" holds, the
// start of the desktop rewrites it so that a second start finds the same
// recent projects and folder and writes the same bytes; whatever
// "formmailer.ini" holds, a scrambling key is only taken when it is written
// as the file documents it (decimal or 0x), and then with that value.

#include "fuzzsupport.h"

#include "common/errors.h"
#include "project/langtext.h"
#include "project/programsettings.h"
#include "project/scramblekey.h"

#include <QRegularExpression>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void finding(const char* what)
{
    FuzzSupport::Finding("fuzz_ini", what);
}

using FuzzSupport::ConfigFile;

void programSettings(const QByteArray& input)
{
    const QString file = ConfigFile(u"ProgramSettings.ini"_s);
    if (!writeFile(file, input))
        finding("cannot write the input file");
    QStringList recent;
    QString folder;
    {
        const TProgramSettings first;
        recent = first.RecentProjects();
        folder = first.LastFolder();
        if (first.GetLanguage() != u"Deutsch"_s)
            finding("the start did not set the language back");
    }
    const QByteArray once = readFile(file);
    const TProgramSettings second;
    if (second.RecentProjects() != recent || second.LastFolder() != folder)
        finding("a second start read other recent projects or another folder");
    if (readFile(file) != once)
        finding("a second start wrote other bytes");
}

void scrambleKey(const QByteArray& input)
{
    if (!writeFile(ConfigFile(u"formmailer.ini"_s), input))
        finding("cannot write the input file");
    const std::optional<QString> value =
        LangFile::parse(input).find(u"FormMailer"_s, u"ScrambleKey"_s);
    try {
        const quint8 key = ScrambleKey();
        if (!value)
            return;
        static const QRegularExpression documented(u"^(\\d+|0x[0-9A-Fa-f]+)$"_s);
        const QString text = value->trimmed();
        if (!documented.match(text).hasMatch())
            finding("a key was taken that is neither decimal nor 0x");
        const bool hex = text.startsWith(u"0x"_s);
        if (text.sliced(hex ? 2 : 0).toUInt(nullptr, hex ? 16 : 10) != key)
            finding("the key taken is not the number written");
    } catch (const EConvertError&) {
        if (!value)
            finding("a missing key was refused");
    } catch (const EInOutError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    programSettings(input);
    scrambleKey(input);
    return 0;
}
