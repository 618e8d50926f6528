#include "project/projectfile.h"

#include "common/errors.h"
#include "common/notifier.h"
#include "common/xmlfile.h"
#include "common/xmlhelper.h"
#include "model/elements.h"
#include "project/orderformproject.h"
#include "project/settingsxml.h"

#include <cstring>
#include <iterator>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kProgName = "Ordivo";

pugi::xml_node requireChild(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        throw EFormatError(u"Element \"%1\" not found"_s.arg(QLatin1StringView(name)));
    return child;
}

void readProject(OrderFormProject& project, const QString& path, const QStringList& formMailers)
{
    pugi::xml_document doc;
    XmlFile::Read(path, doc);

    // The structure is checked before anything is taken over, so a file that
    // is no project never changes the open one.
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node fileInfo = requireChild(root, "FileInfo");
    const pugi::xml_node content = requireChild(root, "FileContent");
    const pugi::xml_node itemList = requireChild(content, "ItemList");
    const pugi::xml_node articleList = requireChild(content, "ArticleList");
    const char* prog = TXMLHelper::RawValue("Prog", fileInfo);
    if (!prog || std::strcmp(prog, kProgName) != 0)
        throw Exception(u"Wrong File"_s);

    SettingsXml::Read(content, project.settings, formMailers);

    project.fields.clear();
    project.fields.reserve(size_t(std::distance(itemList.begin(), itemList.end())));
    for (pugi::xml_node element : itemList.children()) {
        if (element.type() == pugi::node_element)
            project.fields.push_back(ReadFieldElement(element));
    }

    project.articles.clear();
    project.articles.reserve(size_t(std::distance(articleList.begin(), articleList.end())));
    for (pugi::xml_node element : articleList.children()) {
        if (std::strcmp(element.name(), "article") == 0) {
            project.articles.push_back(ReadArticleElement(element));
        } else if (std::strcmp(element.name(), "textarticle") == 0) {
            auto row = std::make_unique<TTextArticle>();
            row->LoadFromXml(element);
            project.articles.push_back(std::move(row));
        }
    }
}

// The internal information of the error dialog.
QString LoadErrorDetails(const QString& className, const QString& message)
{
    return u"Exception Class: "_s + className + u"\r\nMessage:"_s + message;
}

} // namespace

bool LoadProject(OrderFormProject& project, const QString& path, const QStringList& formMailers)
{
    QString className;
    QString message;
    try {
        readProject(project, path, formMailers);
        return true;
    } catch (const Exception& e) {
        className = e.className();
        message = e.message();
    } catch (const std::bad_alloc&) {
        className = u"EOutOfMemory"_s;
        message = u"Out of memory"_s;
    } catch (const std::exception& e) {
        className = u"Exception"_s;
        message = QString::fromLocal8Bit(e.what());
    }
    notifier().error(u"Keine Ordivo-Datei"_s, LoadErrorDetails(className, message));
    return false;
}

bool ReplaceProject(OrderFormProject& project, const QString& path, const QStringList& formMailers)
{
    OrderFormProject loaded;
    loaded.settings = project.settings;
    if (!LoadProject(loaded, path, formMailers))
        return false;
    project.settings = std::move(loaded.settings);
    project.fields = std::move(loaded.fields);
    project.articles = std::move(loaded.articles);
    return true;
}

void SaveProject(const OrderFormProject& project, const QString& path)
{
    pugi::xml_document doc;
    XmlFile::AddDeclaration(doc);

    pugi::xml_node root = TXMLHelper::CreateNode(doc, "xml");
    pugi::xml_node fileInfo = TXMLHelper::CreateNode(root, "FileInfo");
    TXMLHelper::AddNode(fileInfo, "Prog", QString::fromLatin1(kProgName));
    TXMLHelper::AddNode(fileInfo, "Version", u"2"_s);
    pugi::xml_node content = TXMLHelper::CreateNode(root, "FileContent");

    SettingsXml::Write(content, project.settings);

    pugi::xml_node itemList = TXMLHelper::CreateNode(content, "ItemList");
    for (const auto& field : project.fields)
        field->SaveToXml(TXMLHelper::CreateNode(itemList, "forms"));

    pugi::xml_node articleList = TXMLHelper::CreateNode(content, "ArticleList");
    for (const auto& entry : project.articles) {
        if (entry->isTextRow()) {
            static_cast<const TTextArticle&>(*entry).SaveToXml(
                TXMLHelper::CreateNode(articleList, "textarticle"));
        } else {
            WriteArticleElement(TXMLHelper::CreateNode(articleList, "article"),
                                static_cast<const TArtikelField&>(*entry));
        }
    }

    XmlFile::Write(doc, path);
}
