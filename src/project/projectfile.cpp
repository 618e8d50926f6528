#include "project/projectfile.h"

#include "common/errors.h"
#include "common/xmlfile.h"
#include "common/xmlhelper.h"
#include "model/elements.h"
#include "project/orderformproject.h"
#include "project/settingsxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <iterator>
#include <new>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kProgName = "Ordivo";

pugi::xml_node requireChild(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        throw EFormatError(u"Das Element „%1“ fehlt."_s.arg(QLatin1StringView(name)));
    return child;
}

// Where the reader is, in words for the user: set before each part of the
// content is read, so a failure can say where the file is damaged.
struct ReadPosition
{
    // False until the structure was found: before that nothing was read.
    bool inContent = false;
    QString where = u"in den Einstellungen"_s;
    // Plain copies: the document is gone by the time the failure is told.
    bool inFieldList = false;
    std::optional<QString> fieldType;
};

QString entryPosition(const char* kind, qsizetype number, pugi::xml_node element)
{
    const char* name = TXMLHelper::RawValue("name", element);
    QString where = QString::fromUtf8(kind) + u' ' + QString::number(number);
    if (name && *name)
        where += u" („"_s + QString::fromUtf8(name) + u"“)"_s;
    return u"bei "_s + where;
}

// Removes a list entry from its document when it has been read.
struct ReadEntry
{
    pugi::xml_node list;
    pugi::xml_node entry;
    ~ReadEntry() { list.remove_child(entry); }
};

void readProject(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                 ReadPosition& position)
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
        throw Exception(u"Das Element „Prog“ nennt nicht Ordivo: die Datei stammt von einem "
                        u"anderen Programm."_s);

    position.inContent = true;
    SettingsXml::Read(content, project.settings, formMailers);

    project.fields.clear();
    project.fields.reserve(size_t(std::distance(itemList.begin(), itemList.end())));
    for (pugi::xml_node element = itemList.first_child(), next; element; element = next) {
        next = element.next_sibling();
        const ReadEntry done{itemList, element};
        if (element.type() == pugi::node_element) {
            position.where = entryPosition("Feld", qsizetype(project.fields.size()) + 1, element);
            position.inFieldList = true;
            const char* typ = TXMLHelper::RawValue("typ", element);
            position.fieldType =
                typ ? std::optional<QString>(QString::fromUtf8(typ)) : std::nullopt;
            project.fields.push_back(ReadFieldElement(element));
        }
    }

    project.articles.clear();
    project.articles.reserve(size_t(std::distance(articleList.begin(), articleList.end())));
    // Each entry leaves the document once it is read, so the document's
    // memory is handed to the model as it grows instead of both being held.
    for (pugi::xml_node element = articleList.first_child(), next; element; element = next) {
        next = element.next_sibling();
        const ReadEntry done{articleList, element};
        const bool article = std::strcmp(element.name(), "article") == 0;
        if (!article && std::strcmp(element.name(), "textarticle") != 0)
            continue;
        position.where = entryPosition(article ? "Artikel" : "Textzeile",
                                       qsizetype(project.articles.size()) + 1, element);
        position.inFieldList = false;
        if (article) {
            project.articles.push_back(ReadArticleElement(element));
        } else {
            auto row = std::make_unique<TTextArticle>();
            row->LoadFromXml(element);
            project.articles.push_back(std::move(row));
        }
    }
}

// What is wrong and where, in German, for the user who has to mend the file.
QString damageText(const Exception& e, const ReadPosition& position)
{
    QString what;
    if (const auto* convert = dynamic_cast<const EConvertError*>(&e)) {
        const QString element = convert->element().isEmpty() ? u"?"_s : convert->element();
        what =
            convert->value().isEmpty()
                ? u"das Element „%1“ ist leer oder fehlt"_s.arg(element)
                : u"das Element „%1“ hat den ungültigen Wert „%2“"_s.arg(element, convert->value());
    } else if (position.inFieldList) {
        what = position.fieldType
                   ? u"das Element „typ“ hat den unbekannten Wert „%1“"_s.arg(*position.fieldType)
                   : u"das Element „typ“ fehlt"_s;
    } else {
        what = e.message();
    }
    return u"Die Datei ist %1 beschädigt: %2."_s.arg(position.where, what);
}

// The internal information of the error dialog.
QString LoadErrorDetails(const QString& className, const QString& message)
{
    return u"Exception Class: "_s + className + u"\r\nMessage:"_s + message;
}

} // namespace

namespace {

// Whether the first bytes of a file that is no well-formed XML show an Ordivo
// project, which was then cut short or damaged rather than never one.
bool looksLikeProject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    return head.contains("<FileInfo>") && head.contains("<Prog>Ordivo</Prog>");
}

// The German side of a failure, for the desktop's dialog. The technical
// detail starts with the file's full path.
void describeForUser(LoadError& error, const QString& path, const Exception* e,
                     const QString& damage)
{
    const QString file = u"Datei: "_s + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto technical = [&file](const QString& more) {
        return more.isEmpty() ? file : file + u"\r\n"_s + more;
    };
    if (const auto* io = dynamic_cast<const EInOutError*>(e)) {
        error.failure = QFileInfo::exists(path) ? LoadFailure::Unreadable : LoadFailure::Missing;
        error.reason = error.failure == LoadFailure::Missing
                           ? u"Sie wurde vielleicht verschoben, umbenannt oder gelöscht."_s
                           : io->message();
        error.technical = technical(io->message());
        return;
    }
    if (!damage.isEmpty()) {
        error.failure = LoadFailure::Damaged;
        error.reason = damage;
        // The damage text says it all; the reader's own words about a value
        // that is no number or flag are no help to anyone.
        const auto* convert = dynamic_cast<const EConvertError*>(e);
        error.technical = technical(
            convert ? u"Element „%1“, Wert „%2“"_s.arg(convert->element(), convert->value())
                    : QString());
        return;
    }
    if (dynamic_cast<const EXmlParseError*>(e) && looksLikeProject(path)) {
        error.failure = LoadFailure::Damaged;
        error.reason = u"Die Datei ist unvollständig oder an einer Stelle zerstört, zum Beispiel "
                       u"weil das Speichern abgebrochen wurde."_s;
        error.technical = technical(e->message());
        return;
    }
    error.failure = LoadFailure::NotProject;
    error.reason = u"Ordivo öffnet Projektdateien (.ovx), die Ordivo gespeichert hat."_s;
    error.technical = technical(e ? e->message() : QString());
}

// Reads the file and describes a failure in `error`; `damage` receives where
// a file that is a project is damaged, empty when it failed before its content.
bool loadDescribing(OrderFormProject& project, const QString& path,
                    const QStringList& formMailers, LoadError* error, QString& damage)
{
    ReadPosition position;
    QString className;
    QString message;
    LoadError described;
    try {
        readProject(project, path, formMailers, position);
        return true;
    } catch (const Exception& e) {
        className = e.className();
        message = e.message();
        if (position.inContent) {
            damage = damageText(e, position);
            message = damage + u"\r\n"_s + message;
        }
        describeForUser(described, path, &e, damage);
    } catch (const std::bad_alloc&) {
        className = u"EOutOfMemory"_s;
        message = u"Out of memory"_s;
        described.failure = LoadFailure::Unreadable;
        described.reason = u"Für die Datei reicht der Arbeitsspeicher nicht."_s;
        described.technical = u"Datei: "_s + QDir::toNativeSeparators(path);
    } catch (const std::exception& e) {
        className = u"Exception"_s;
        message = QString::fromLocal8Bit(e.what());
        described.failure = LoadFailure::Unreadable;
        described.reason = u"Beim Lesen ist ein unerwarteter Fehler aufgetreten."_s;
        described.technical = u"Datei: "_s + QDir::toNativeSeparators(path) + u"\r\n"_s + message;
    }
    if (error) {
        *error = std::move(described);
        error->errorLine = u"Keine Ordivo-Datei"_s;
        error->details = LoadErrorDetails(className, message);
    }
    return false;
}

} // namespace

QString LoadFailureHeadline(LoadFailure failure, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    switch (failure) {
    case LoadFailure::Missing:
        return u"Die Datei „%1“ gibt es nicht."_s.arg(name);
    case LoadFailure::Unreadable:
        return u"Die Datei „%1“ kann nicht gelesen werden."_s.arg(name);
    case LoadFailure::NotProject:
        return u"Die Datei „%1“ ist keine Ordivo-Datei."_s.arg(name);
    case LoadFailure::Damaged:
        return u"Die Datei „%1“ ist beschädigt."_s.arg(name);
    case LoadFailure::None:
        break;
    }
    return QString();
}

bool LoadProject(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                 LoadError* error)
{
    QString damage;
    return loadDescribing(project, path, formMailers, error, damage);
}

bool ReplaceProject(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                    LoadError* error, DamagedProject* damaged)
{
    OrderFormProject loaded;
    loaded.settings = project.settings;
    QString damage;
    if (!loadDescribing(loaded, path, formMailers, error, damage)) {
        if (damaged && !damage.isEmpty()) {
            damaged->description = damage;
            damaged->readable = std::make_unique<OrderFormProject>(std::move(loaded));
        }
        return false;
    }
    project.settings = std::move(loaded.settings);
    project.fields = std::move(loaded.fields);
    project.articles = std::move(loaded.articles);
    return true;
}

QByteArray ProjectBytes(const OrderFormProject& project)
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
    return XmlFile::ToBytes(doc);
}

void SaveProject(const OrderFormProject& project, const QString& path)
{
    XmlFile::WriteBytes(ProjectBytes(project), path);
}
