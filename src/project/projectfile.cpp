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

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kProgName = "Ordivo";

// "Feld 3 („telefon“)": the entry's position in its list in the file and
// its name when it has one.
QString entryPlace(const char* kind, qsizetype number, pugi::xml_node element)
{
    const char* name = TXMLHelper::RawValue("name", element);
    QString where = QString::fromUtf8(kind) + u' ' + QString::number(number);
    if (name && *name)
        where += u" („"_s + QString::fromUtf8(name) + u"“)"_s;
    return where;
}

QString leftOutLine(const QString& place, const QString& what)
{
    return place + u": "_s + what + u" – nicht übernommen"_s;
}

// Removes a list entry from its document when it has been read.
struct ReadEntry
{
    pugi::xml_node list;
    pugi::xml_node entry;
    ~ReadEntry() { list.remove_child(entry); }
};

pugi::xml_node requireChild(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        throw EFormatError(u"Das Element „%1“ fehlt."_s.arg(QLatin1StringView(name)));
    return child;
}

// A read that rescues (`rescue`) leaves out every damaged entry, names it in
// `leftOut` and reads the rest; a strict one names the first damage the same
// way and stops there, what was read before it staying in the project.
struct Reading
{
    bool rescue = false;
    QStringList leftOut;
    // The first damage, for the error dialog's details.
    QString firstMessage;
    // False until the structure was found: before that nothing was read.
    bool inContent = false;

    void note(const QString& line, const QString& message)
    {
        if (leftOut.isEmpty())
            firstMessage = message;
        leftOut.append(line);
        if (!rescue)
            throw Stop();
    }

    // Runs `read`; its damage is noted under the name `place()` gives, made
    // only then: a large project has tens of thousands of entries.
    template <class Place, class Read> void entry(const Place& place, Read&& read)
    {
        try {
            read();
        } catch (const Exception& e) {
            note(leftOutLine(place(), DamageText(e)), e.message());
        }
    }

    // Ends a strict read once its damage is noted.
    struct Stop
    {
    };
};

// The elements a file cut short left unfinished: the one open at the break
// and its parents, the last child at every level.
std::vector<pugi::xml_node> unfinished(const pugi::xml_document& doc)
{
    std::vector<pugi::xml_node> open;
    for (pugi::xml_node node = doc.document_element(); node; node = node.last_child())
        open.push_back(node);
    return open;
}

bool contains(const std::vector<pugi::xml_node>& nodes, pugi::xml_node node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

void readProject(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                 Reading& reading)
{
    pugi::xml_document doc;
    std::optional<EXmlParseError> cut;
    try {
        XmlFile::Read(path, doc);
    } catch (const EXmlParseError& e) {
        // What came before the break is still worth having, if it is a project.
        if (!reading.rescue)
            throw;
        cut = e;
    }

    // The structure is checked before anything is taken over, so a file that
    // is no project never changes the open one.
    try {
        const pugi::xml_node root = doc.document_element();
        const pugi::xml_node fileInfo = requireChild(root, "FileInfo");
        requireChild(root, "FileContent");
        const char* prog = TXMLHelper::RawValue("Prog", fileInfo);
        if (!prog || std::strcmp(prog, kProgName) != 0)
            throw Exception(u"Das Element „Prog“ nennt nicht Ordivo: die Datei stammt von einem "
                            u"anderen Programm."_s);
        if (!reading.rescue) {
            requireChild(root.child("FileContent"), "ItemList");
            requireChild(root.child("FileContent"), "ArticleList");
        }
    } catch (const Exception&) {
        if (cut)
            throw *cut;
        throw;
    }
    pugi::xml_node content = doc.document_element().child("FileContent");
    reading.inContent = true;

    if (cut)
        reading.note(cut->message() + u" Was danach stand, fehlt."_s, cut->detail());
    const std::vector<pugi::xml_node> open = cut ? unfinished(doc) : std::vector<pugi::xml_node>{};
    // A setting the break cut through is not read; its default stays.
    for (pugi::xml_node setting : content.children()) {
        if (contains(open, setting) && std::strcmp(setting.name(), "ItemList") != 0 &&
            std::strcmp(setting.name(), "ArticleList") != 0) {
            const QString place = u"Einstellung „%1“"_s.arg(QString::fromUtf8(setting.name()));
            content.remove_child(setting);
            reading.note(leftOutLine(place, u"an der Bruchstelle unvollständig"_s),
                         cut->message());
            break;
        }
    }

    if (reading.rescue) {
        const qsizetype before = reading.leftOut.size();
        SettingsXml::ReadEach(content, project.settings, formMailers, reading.leftOut);
        if (before == 0 && !reading.leftOut.isEmpty())
            reading.firstMessage = reading.leftOut.first();
    } else {
        try {
            SettingsXml::Read(content, project.settings, formMailers);
        } catch (const EConvertError& e) {
            reading.note(leftOutLine(u"Einstellungen"_s, DamageText(e)), e.message());
        }
    }

    const pugi::xml_node itemList = content.child("ItemList");
    if (!itemList && !cut) {
        reading.note(u"Die Feldliste („ItemList“) fehlt – keine Felder übernommen"_s,
                     u"Das Element „ItemList“ fehlt."_s);
    }
    project.fields.clear();
    project.fields.reserve(size_t(std::distance(itemList.begin(), itemList.end())));
    qsizetype fieldNumber = 0;
    for (pugi::xml_node element = itemList.first_child(), next; element; element = next) {
        next = element.next_sibling();
        const ReadEntry done{itemList, element};
        if (element.type() != pugi::node_element)
            continue;
        const auto place = [number = ++fieldNumber, element] {
            return entryPlace("Feld", number, element);
        };
        if (contains(open, element)) {
            reading.note(leftOutLine(place(), u"an der Bruchstelle unvollständig"_s),
                         cut->message());
            continue;
        }
        reading.entry(place, [&] { project.fields.push_back(ReadFieldElement(element)); });
    }

    const pugi::xml_node articleList = content.child("ArticleList");
    if (!articleList && !cut) {
        reading.note(u"Die Artikelliste („ArticleList“) fehlt – keine Artikel übernommen"_s,
                     u"Das Element „ArticleList“ fehlt."_s);
    }
    project.articles.clear();
    project.articles.reserve(size_t(std::distance(articleList.begin(), articleList.end())));
    qsizetype articleNumber = 0;
    std::vector<DamagedOption> damagedOptions;
    // Each entry leaves the document once it is read, so the document's
    // memory is handed to the model as it grows instead of both being held.
    for (pugi::xml_node element = articleList.first_child(), next; element; element = next) {
        next = element.next_sibling();
        const ReadEntry done{articleList, element};
        const bool article = std::strcmp(element.name(), "article") == 0;
        if (!article && std::strcmp(element.name(), "textarticle") != 0)
            continue;
        const auto place = [article, number = ++articleNumber, element] {
            return entryPlace(article ? "Artikel" : "Textzeile", number, element);
        };
        if (contains(open, element)) {
            reading.note(leftOutLine(place(), u"an der Bruchstelle unvollständig"_s),
                         cut->message());
            continue;
        }
        reading.entry(place, [&] {
            if (article) {
                damagedOptions.clear();
                project.articles.push_back(ReadArticleElement(element, &damagedOptions));
                for (const DamagedOption& option : damagedOptions) {
                    reading.note(
                        leftOutLine(place() + u", Option "_s + QString::number(option.number),
                                    option.what),
                        option.what);
                }
            } else {
                auto row = std::make_unique<TTextArticle>();
                row->LoadFromXml(element);
                project.articles.push_back(std::move(row));
            }
        });
    }
}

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

// The message and, on a line of its own, the technical text behind it.
QString withDetail(const Exception& e)
{
    return e.detail().isEmpty() ? e.message() : e.message() + u"\r\n"_s + e.detail();
}

QString fileLine(const QString& path)
{
    return u"Datei: "_s + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The German side of a failure that ended the read, for the desktop's
// dialog. The technical detail starts with the file's full path.
void describeForUser(LoadError& error, const QString& path, const Exception& e)
{
    const auto technical = [&path](const QString& more) {
        return more.isEmpty() ? fileLine(path) : fileLine(path) + u"\r\n"_s + more;
    };
    if (const auto* io = dynamic_cast<const EInOutError*>(&e)) {
        error.failure = QFileInfo::exists(path) ? LoadFailure::Unreadable : LoadFailure::Missing;
        error.reason = error.failure == LoadFailure::Missing
                           ? u"Sie wurde vielleicht verschoben, umbenannt oder gelöscht."_s
                           : io->message();
        error.technical = technical(withDetail(*io));
        return;
    }
    if (dynamic_cast<const EXmlParseError*>(&e) && looksLikeProject(path)) {
        error.failure = LoadFailure::Damaged;
        error.reason = u"Die Datei ist unvollständig oder an einer Stelle zerstört, zum Beispiel "
                       u"weil das Speichern abgebrochen wurde."_s;
        error.technical = technical(withDetail(e));
        return;
    }
    error.failure = LoadFailure::NotProject;
    error.reason = u"Ordivo öffnet Projektdateien (.ovx), die Ordivo gespeichert hat."_s;
    error.technical = technical(withDetail(e));
}

// Reads the file and describes a failure in `error`; `leftOut` receives what
// a file that is a project lost, empty when it failed before its content.
bool loadDescribing(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                    LoadError* error, bool rescue, QStringList& leftOut)
{
    Reading reading;
    reading.rescue = rescue;
    LoadError described;
    try {
        readProject(project, path, formMailers, reading);
    } catch (const Reading::Stop&) {
    } catch (const Exception& e) {
        describeForUser(described, path, e);
    } catch (const std::bad_alloc&) {
        described.failure = LoadFailure::Unreadable;
        described.reason = u"Für die Datei reicht der Arbeitsspeicher nicht."_s;
        described.technical = fileLine(path);
    } catch (const std::exception& e) {
        // Not ours to translate: the library's own words, for a support request.
        described.failure = LoadFailure::Unreadable;
        described.reason = u"Beim Lesen ist ein unerwarteter Fehler aufgetreten."_s;
        described.technical =
            fileLine(path) + u"\r\nMeldung der Bibliothek: "_s + QString::fromLocal8Bit(e.what());
    }
    if (described.failure == LoadFailure::None && reading.leftOut.isEmpty())
        return true;
    if (described.failure == LoadFailure::None) {
        leftOut = reading.leftOut;
        described.failure = LoadFailure::Damaged;
        described.reason = reading.leftOut.join(u"\n"_s);
        described.technical = fileLine(path) + u"\r\n"_s + reading.firstMessage;
    }
    if (error)
        *error = std::move(described);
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

QString LoadErrorText(const LoadError& error, const QString& path)
{
    QString text = LoadFailureHeadline(error.failure, path);
    for (const QString& part : {error.reason, error.technical})
        if (!part.isEmpty())
            text += u'\n' + part;
    return text.replace(u"\r\n"_s, u"\n"_s);
}

bool LoadProject(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                 LoadError* error)
{
    QStringList leftOut;
    return loadDescribing(project, path, formMailers, error, false, leftOut);
}

bool ReplaceProject(OrderFormProject& project, const QString& path, const QStringList& formMailers,
                    LoadError* error, DamagedProject* damaged)
{
    // Read from the defaults: what a damaged file lacks must never come from
    // the project that was open before.
    auto loaded = std::make_unique<OrderFormProject>();
    QStringList leftOut;
    if (!loadDescribing(*loaded, path, formMailers, error, true, leftOut)) {
        if (damaged && !leftOut.isEmpty()) {
            damaged->leftOut = leftOut;
            damaged->description = leftOut.join(u'\n');
            damaged->readable = std::move(loaded);
        }
        return false;
    }
    loaded->settings.chkCart = project.settings.chkCart;
    project.settings = std::move(loaded->settings);
    project.fields = std::move(loaded->fields);
    project.articles = std::move(loaded->articles);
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
