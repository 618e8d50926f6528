/*
 * Keeps a library of templates as the element children of one XML file in the configuration
 * directory, one file per library, with separate files for field and article templates. Every call
 * reads the file again: GetNames lists each element's name, GetTemplateNode returns the document
 * with the element at a position, AddTemplate appends an element filled by a callback and rewrites
 * the file, and DeleteTemplate removes one by position. Positions count only element children, so
 * they agree between the listing and the lookups. The two managers build a library from a file
 * name and a placeholder text and convert elements to and from model objects.
 */
#include "project/templatelibrary.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/xmlfile.h"
#include "common/xmlhelper.h"
#include "model/elements.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The document of the library, or nothing: a missing file is an empty
// library, any other failure is described in `problem` for the user.
std::unique_ptr<pugi::xml_document> readLibrary(const QString& path, QString* problem)
{
    // Cleared first so a failure from an earlier call does not linger.
    if (problem)
        problem->clear();
    // A missing file is an empty library and leaves no problem text.
    if (!QFileInfo::exists(path))
        return nullptr;
    auto doc = std::make_unique<pugi::xml_document>();
    try {
        XmlFile::Read(path, *doc);
    } catch (const Exception& e) {
        // The message joins the native path and the exception's message across a CRLF break.
        if (problem) {
            *problem = u"Die Vorlagendatei „%1“ kann nicht gelesen werden.\r\n%2"_s.arg(
                QDir::toNativeSeparators(path), e.message());
        }
        return nullptr;
    }
    return doc;
}

// Comments and other non-element nodes are skipped, as GetNames skips them; a negative or too
// large position returns a null node.
pugi::xml_node templateAt(const pugi::xml_document& doc, int position)
{
    int index = 0;
    for (pugi::xml_node child : doc.document_element().children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (index++ == position)
            return child;
    }
    return {};
}

} // namespace

TemplateLibrary::TemplateLibrary(QString fileName, QString unnamedText)
    : m_fileName(std::move(fileName)), m_unnamedText(std::move(unnamedText))
{
}

QString TemplateLibrary::GetFileName() const
{
    return TZqPlatform::GetConfigFile(m_fileName);
}

QStringList TemplateLibrary::GetNames(QString* problem) const
{
    QStringList names;
    const auto doc = readLibrary(GetFileName(), problem);
    if (!doc)
        return names;
    for (pugi::xml_node child : doc->document_element().children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = TXMLHelper::GetNodeValue("name", child);
        // An unnamed template shows the library's placeholder: empty for fields, "Zwischentext"
        // for articles.
        names.append(name.isEmpty() ? m_unnamedText : name);
    }
    return names;
}

TemplateNode TemplateLibrary::GetTemplateNode(int position, QString* problem) const
{
    TemplateNode result;
    // The document travels with the element because a pugixml node is only a handle into it; the
    // element stays null when there is no document or no template at that position.
    result.document = readLibrary(GetFileName(), problem);
    if (result.document)
        result.element = templateAt(*result.document, position);
    return result;
}

void TemplateLibrary::AddTemplate(const std::function<void(pugi::xml_node)>& fill) const
{
    const QString path = GetFileName();
    pugi::xml_document doc;
    if (QFileInfo::exists(path)) {
        // Unlike readLibrary, a read failure here propagates to the caller.
        XmlFile::Read(path, doc);
    } else {
        XmlFile::AddDeclaration(doc);
        doc.append_child("vorlagen");
        // The configuration directory is created before the first write.
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    pugi::xml_node root = doc.document_element();
    // An existing file without a root element still gets one before appending.
    if (!root)
        root = doc.append_child("vorlagen");
    // The new template goes last, taking the highest position.
    fill(TXMLHelper::CreateNode(root, "feld"));
    XmlFile::Write(doc, path);
}

void TemplateLibrary::DeleteTemplate(int position) const
{
    const QString path = GetFileName();
    pugi::xml_document doc;
    XmlFile::Read(path, doc);
    const pugi::xml_node target = templateAt(doc, position);
    // An unknown position leaves the file unwritten.
    if (!target)
        return;
    doc.document_element().remove_child(target);
    XmlFile::Write(doc, path);
}

TemplateLibrary TFormFieldTemplateManager::Library()
{
    return TemplateLibrary(u"vorlagen.xml"_s, QString());
}

void TFormFieldTemplateManager::AddTemplate(const TFormField& field)
{
    Library().AddTemplate([&](pugi::xml_node element) { field.SaveToXml(element); });
}

std::unique_ptr<TFormField> TFormFieldTemplateManager::CreateField(int position,
                                                                    QString* problem)
{
    const TemplateNode node = GetTemplateNode(position, problem);
    // A missing or unreadable library or position yields nullptr.
    return node ? ReadFieldElement(node.element) : nullptr;
}

TemplateLibrary TArticleTemplateManager::Library()
{
    return TemplateLibrary(u"vorlagen_artikel.xml"_s, u"Zwischentext"_s);
}

void TArticleTemplateManager::AddTemplate(const TArtikelField& article)
{
    Library().AddTemplate([&](pugi::xml_node element) { WriteArticleElement(element, article); });
}

std::unique_ptr<ArticleEntry> TArticleTemplateManager::CreateArticle(int position,
                                                                       QString* problem)
{
    const TemplateNode node = GetTemplateNode(position, problem);
    return node ? ReadArticleElement(node.element) : nullptr;
}
