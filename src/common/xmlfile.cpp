#include "common/xmlfile.h"

#include "common/errors.h"
#include "common/safefile.h"

#include <QFile>
#include <QFileInfo>

#include <new>

using namespace Qt::StringLiterals;

namespace XmlFile {

void Read(const QString& path, pugi::xml_document& doc)
{
    // Opening a FIFO would wait for a writer that never comes.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        throw EInOutError(u"\"%1\" ist keine Datei"_s.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(CannotReadFile(path, file.errorString()));

    // The file is read straight into a buffer the document takes over and
    // parses in place, and an element's text is kept on the element itself
    // instead of a node of its own: a large project is then held once, with
    // half the nodes.
    const qint64 size = file.size();
    void* buffer = pugi::get_memory_allocation_function()(size_t(size > 0 ? size : 1));
    if (!buffer)
        throw std::bad_alloc();
    const qint64 got = size > 0 ? file.read(static_cast<char*>(buffer), size) : 0;
    if (got < 0 || file.error() != QFileDevice::NoError) {
        pugi::get_memory_deallocation_function()(buffer);
        throw EInOutError(CannotReadFile(path, file.errorString()));
    }

    const pugi::xml_parse_result parsed = doc.load_buffer_inplace_own(
        buffer, size_t(got),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata,
        pugi::encoding_utf8);
    if (!parsed) {
        throw EXmlParseError(
            u"%1 at offset %2 of \"%3\""_s.arg(QString::fromLatin1(parsed.description()))
                .arg(parsed.offset)
                .arg(path));
    }
}

void AddDeclaration(pugi::xml_document& doc)
{
    pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
}

namespace {

class ByteWriter : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

} // namespace

QByteArray ToBytes(const pugi::xml_document& doc)
{
    ByteWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.bytes;
}

void Write(const pugi::xml_document& doc, const QString& path)
{
    WriteBytes(ToBytes(doc), path);
}

void WriteBytes(const QByteArray& bytes, const QString& path)
{
    SafeWriteFile(path, bytes);
}

} // namespace XmlFile
