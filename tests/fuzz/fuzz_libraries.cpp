// Fuzz target: the three libraries. Whatever a library file holds, what its
// reader takes from it must survive a save and a second read unchanged: the
// form-mailer list as a list, each field and article template as the
// element it writes. A difference or a sanitizer report stops the run.

#include "fuzzsupport.h"

#include "common/errors.h"
#include "model/elements.h"
#include "project/formmailerlibrary.h"
#include "project/templatelibrary.h"

#include <QFile>

#include <cstdint>
#include <functional>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void finding(const char* what)
{
    FuzzSupport::Finding("fuzz_libraries", what);
}

using FuzzSupport::ConfigFile;

void formMailers(const QByteArray& input)
{
    if (!writeFile(ConfigFile(u"formmailers.xml"_s), input))
        finding("cannot write the input file");
    QString problem;
    const QStringList links = TFormMailerManager::GetLinks(&problem);
    if (!problem.isEmpty())
        return;
    TFormMailerManager::SaveLinks(links);
    if (TFormMailerManager::GetLinks(&problem) != links || !problem.isEmpty())
        finding("the form-mailer list changed after a save and a read");
}

// The element as the template writes it, for comparing two reads.
std::string written(const std::function<void(pugi::xml_node)>& fill)
{
    pugi::xml_document doc;
    fill(doc.append_child("feld"));
    std::ostringstream out;
    doc.print(out, "", pugi::format_raw);
    return out.str();
}

// Every template that reads is stored again in a library of its own; read
// back from there it must write the same element.
template <class Read, class Write>
void templates(const QByteArray& input, const QString& name, Read read, Write write)
{
    if (!writeFile(ConfigFile(name), input))
        finding("cannot write the input file");
    const TemplateLibrary library(name, QString());
    const TemplateLibrary copy(u"kopie.xml"_s, QString());
    QFile::remove(ConfigFile(u"kopie.xml"_s));
    QString problem;
    const int count = int(library.GetNames(&problem).size());
    if (!problem.isEmpty())
        return;
    std::vector<std::string> first;
    for (int i = 0; i < count; ++i) {
        const TemplateNode node = library.GetTemplateNode(i, &problem);
        try {
            const auto entry = read(node.element);
            const auto fill = [&](pugi::xml_node element) { write(*entry, element); };
            first.push_back(written(fill));
            copy.AddTemplate(fill);
        } catch (const Exception&) {
            // A template that does not read is reported to the user.
        }
    }
    if (int(copy.GetNames(&problem).size()) != int(first.size()) || !problem.isEmpty())
        finding("the copied library lost a template");
    for (size_t i = 0; i < first.size(); ++i) {
        const TemplateNode node = copy.GetTemplateNode(int(i), &problem);
        const auto entry = read(node.element);
        if (written([&](pugi::xml_node element) { write(*entry, element); }) != first[i])
            finding("a template changed after a save and a read");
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
    formMailers(input);
    templates(
        input, u"vorlagen.xml"_s, [](pugi::xml_node element) { return ReadFieldElement(element); },
        [](const TFormField& field, pugi::xml_node element) { field.SaveToXml(element); });
    templates(
        input, u"vorlagen_artikel.xml"_s,
        [](pugi::xml_node element) { return ReadArticleElement(element); },
        [](const ArticleEntry& entry, pugi::xml_node element) {
            if (entry.isTextRow()) {
                // A text row among article templates is known by its `type`.
                element.append_child("type").text().set("text");
                static_cast<const TTextArticle&>(entry).SaveToXml(element);
            } else
                WriteArticleElement(element, static_cast<const TArtikelField&>(entry));
        });
    return 0;
}
