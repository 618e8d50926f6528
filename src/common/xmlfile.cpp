#include "common/xmlfile.h"

#include "common/errors.h"
#include "common/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace XmlFile {

namespace {

// Far above the largest project a shop keeps (the benchmarks' large one has
// a few megabytes): a file beyond it is no project, and reading it whole
// could take the machine's memory.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

// What the parser's status means, for the user.
QString parseProblem(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_unrecognized_tag:
        return u"eine spitze Klammer leitet kein gültiges Tag ein"_s;
    case pugi::status_bad_pi:
        return u"eine Verarbeitungsanweisung ist fehlerhaft"_s;
    case pugi::status_bad_comment:
        return u"ein Kommentar ist fehlerhaft"_s;
    case pugi::status_bad_cdata:
        return u"ein CDATA-Abschnitt ist fehlerhaft"_s;
    case pugi::status_bad_doctype:
        return u"die Dokumenttyp-Angabe ist fehlerhaft"_s;
    case pugi::status_bad_pcdata:
        return u"ein Text ist fehlerhaft"_s;
    case pugi::status_bad_start_element:
        return u"ein Start-Tag ist fehlerhaft"_s;
    case pugi::status_bad_attribute:
        return u"ein Attribut ist fehlerhaft"_s;
    case pugi::status_bad_end_element:
        return u"ein End-Tag ist fehlerhaft"_s;
    case pugi::status_end_element_mismatch:
        return u"ein End-Tag passt nicht zu seinem Start-Tag"_s;
    case pugi::status_no_document_element:
    case pugi::status_append_invalid_root:
        return u"sie enthält kein Element"_s;
    case pugi::status_out_of_memory:
        return u"der Arbeitsspeicher reicht nicht aus"_s;
    case pugi::status_file_not_found:
        return u"die Datei fehlt"_s;
    case pugi::status_io_error:
        return u"die Datei lässt sich nicht lesen"_s;
    case pugi::status_ok:
    case pugi::status_internal_error:
        break;
    }
    return u"sie lässt sich nicht lesen"_s;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Skips from `at` past the end marker; the end of the data when it is missing.
size_t skipPast(const char* data, size_t size, size_t at, std::string_view end)
{
    const std::string_view rest(data + at, size - at);
    const size_t found = rest.find(end);
    return found == std::string_view::npos ? size : at + found + end.size();
}

// Whether "&#0" or "&#x0" occurs: one scan over a file of several megabytes
// rather than one per spelling.
bool mayHoldNulReference(const char* data, size_t size)
{
    const char* end = data + size;
    for (const char* at = data; end - at >= 3; ++at) {
        at = static_cast<const char*>(std::memchr(at, '&', size_t(end - at)));
        if (!at || end - at < 3)
            return false;
        if (at[1] == '#' && (at[2] == '0' || (at[2] == 'x' && end - at >= 4 && at[3] == '0')))
            return true;
    }
    return false;
}

// A character reference to U+0000 is no character XML allows, and the parser
// would end the value there: it is dropped and the rest of the value kept.
// CDATA sections, comments and processing instructions hold no references.
size_t dropNulReferences(char* data, size_t size)
{
    if (!mayHoldNulReference(data, size))
        return size;
    size_t out = 0;
    size_t in = 0;
    while (in < size) {
        const std::string_view rest(data + in, size - in);
        size_t copyTo = in + 1;
        if (rest.starts_with("<![CDATA[")) {
            copyTo = skipPast(data, size, in, "]]>");
        } else if (rest.starts_with("<!--")) {
            copyTo = skipPast(data, size, in, "-->");
        } else if (rest.starts_with("<?")) {
            copyTo = skipPast(data, size, in, "?>");
        } else if (rest.starts_with("&#")) {
            const bool hex = rest.size() > 2 && rest[2] == 'x';
            size_t end = hex ? 3 : 2;
            bool zero = true;
            while (end < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[end])) &&
                   (hex || std::isdigit(static_cast<unsigned char>(rest[end])))) {
                zero = zero && rest[end] == '0';
                ++end;
            }
            if (end > (hex ? 3u : 2u) && end < rest.size() && rest[end] == ';' && zero) {
                in += end + 1;
                continue;
            }
        }
        std::memmove(data + out, data + in, copyTo - in);
        out += copyTo - in;
        in = copyTo;
    }
    return out;
}

} // namespace

void Read(const QString& path, pugi::xml_document& doc)
{
    // Opening a FIFO would wait for a writer that never comes.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        throw EInOutError(u"„%1“ ist keine Datei."_s.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReadFailure(path, file.errorString());

    const qint64 size = file.size();
    if (size > kMaxFileSize) {
        throw EFormatError(u"Die Datei „%1“ ist mit %2 zu groß für eine Ordivo-Datei (höchstens "
                           u"%3); sie wird nicht gelesen."_s.arg(
                               path, QLocale(QLocale::German).formattedDataSize(size),
                               QLocale(QLocale::German).formattedDataSize(kMaxFileSize)));
    }
    // The first bytes tell a file of another kind before the rest is read.
    char head[64];
    const qint64 headSize = file.peek(head, sizeof head);
    qint64 first = 0;
    if (headSize >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0)
        first = 3;
    while (first < headSize && isBlank(head[first]))
        ++first;
    if (first < headSize && head[first] != '<')
        throw EFormatError(u"Die Datei „%1“ ist keine XML-Datei."_s.arg(path));

    // The file is read straight into a buffer the document takes over and
    // parses in place, and an element's text is kept on the element itself
    // instead of a node of its own: a large project is then held once, with
    // half the nodes.
    void* buffer = pugi::get_memory_allocation_function()(size_t(size > 0 ? size : 1));
    if (!buffer)
        throw std::bad_alloc();
    const qint64 got = size > 0 ? file.read(static_cast<char*>(buffer), size) : 0;
    if (got < 0 || file.error() != QFileDevice::NoError) {
        pugi::get_memory_deallocation_function()(buffer);
        throw ReadFailure(path, file.errorString());
    }
    const size_t length = dropNulReferences(static_cast<char*>(buffer), size_t(got));

    const pugi::xml_parse_result parsed = doc.load_buffer_inplace_own(
        buffer, length, kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        // Cut short: the parser stopped in the last, unfinished piece.
        const size_t at = std::min(size_t(parsed.offset), length);
        const bool cut =
            std::string_view(static_cast<const char*>(buffer) + at, length - at).find('>') ==
            std::string_view::npos;
        throw EXmlParseError(
            cut ? u"Die Datei „%1“ ist unvollständig: sie bricht nach %2 Bytes ab."_s.arg(path).arg(
                      length)
                : u"Die Datei „%1“ ist beschädigt: %2 (an Byte %3)."_s
                      .arg(path, parseProblem(parsed.status))
                      .arg(parsed.offset),
            // The parser's own text is English: its status, said in German, with its number.
            u"XML-Status %1 (%2) an Byte %3"_s.arg(int(parsed.status))
                .arg(parseProblem(parsed.status))
                .arg(parsed.offset));
    }
}

void AddDeclaration(pugi::xml_document& doc)
{
    pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
}

namespace {

// pugixml hands the text over in pieces of a few KiB. Appended to one array,
// a large project's bytes are copied again at every doubling, and past the
// allocator's limit for reusing freed memory (32 MiB) every save maps and
// faults in fresh pages. The pieces are gathered in blocks instead and
// copied once into a result of the exact size.
class BlockWriter : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override
    {
        const char* from = static_cast<const char*>(data);
        while (size > 0) {
            if (m_blocks.empty() || m_blocks.back().size() == kBlockSize) {
                m_blocks.emplace_back();
                m_blocks.back().reserve(kBlockSize);
            }
            std::string& block = m_blocks.back();
            const size_t part = std::min(size, kBlockSize - block.size());
            block.append(from, part);
            from += part;
            size -= part;
        }
    }

    QByteArray bytes() const
    {
        qsizetype total = 0;
        for (const std::string& block : m_blocks)
            total += qsizetype(block.size());
        QByteArray all(total, Qt::Uninitialized);
        char* to = all.data();
        for (const std::string& block : m_blocks) {
            std::memcpy(to, block.data(), block.size());
            to += block.size();
        }
        return all;
    }

private:
    static constexpr size_t kBlockSize = size_t(1) << 20;
    std::vector<std::string> m_blocks;
};

} // namespace

QByteArray ToBytes(const pugi::xml_document& doc)
{
    BlockWriter writer;
    doc.save(writer, kIndent, kFormatOptions, pugi::encoding_utf8);
    return writer.bytes();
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
