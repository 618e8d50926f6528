#include "project/formmailerlibrary.h"

#include "common/errors.h"
#include "common/notifier.h"
#include "common/platform.h"
#include "common/xmlhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {

class ByteArrayWriter : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
    QByteArray bytes;
};

} // namespace

QString TFormMailerManager::GetFileName()
{
    return TZqPlatform::GetConfigFile(u"formmailers.xml"_s);
}

QStringList TFormMailerManager::GetLinks()
{
    const QString path = GetFileName();
    // No file is the state after a failed first copy; the list then simply
    // starts empty and the first save creates it.
    if (!QFileInfo::exists(path))
        return {};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        notifier().message(u"Die Formmailer-Liste \"%1\" kann nicht gelesen werden: %2"_s.arg(
            QDir::toNativeSeparators(path), file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();

    pugi::xml_document doc;
    // An address of blanks only stays what it was.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        notifier().message(
            u"Die Formmailer-Liste \"%1\" ist keine gültige XML-Datei (Fehler bei Zeichen %2) "
            "und wird nicht verwendet."_s.arg(QDir::toNativeSeparators(path))
                .arg(parsed.offset));
        return {};
    }

    QStringList links;
    const pugi::xml_node list = doc.document_element().child("formmailers");
    for (const pugi::xml_node entry : list.children()) {
        if (entry.type() == pugi::node_element)
            links.append(QString::fromUtf8(entry.text().get()));
    }
    return links;
}

void TFormMailerManager::SaveLinks(const QStringList& links)
{
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    const pugi::xml_node list =
        TXMLHelper::CreateNode(TXMLHelper::CreateNode(doc, "xml"), "formmailers");
    for (const QString& link : links)
        TXMLHelper::AddNode(list, "formmail", link);

    ByteArrayWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);

    const QString path = GetFileName();
    QDir().mkpath(TZqPlatform::GetConfigDir());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(writer.bytes) == writer.bytes.size() &&
        file.commit())
        return;
    throw EInOutError(u"Die Formmailer-Liste \"%1\" kann nicht gespeichert werden: %2"_s.arg(
        QDir::toNativeSeparators(path), file.errorString()));
}
