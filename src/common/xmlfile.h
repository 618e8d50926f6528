#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// Whole XML files: the project file and the libraries.
namespace XmlFile {

// How Read parses and ToBytes writes; the load/save benchmark measures pugixml
// alone with the same options.
inline constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
inline constexpr const char* kIndent = "  ";
inline constexpr unsigned int kFormatOptions = pugi::format_default;

// Parses the file into `doc`. EInOutError when it cannot be read,
// EXmlParseError when it is not well-formed: `doc` then holds what was read
// before the damage, the element open there and its parents unfinished.
// EFormatError without reading it whole for a file that does not start like
// XML or is larger than any Ordivo file (1 GiB). Whitespace-only text is kept
// where it is an element's only content, so a value of blanks survives. A
// character reference to U+0000 is dropped, the rest of its value kept.
void Read(const QString& path, pugi::xml_document& doc);

// Starts a document with the declaration naming version 1.0 and UTF-8.
void AddDeclaration(pugi::xml_document& doc);

// The document as the file holds it.
QByteArray ToBytes(const pugi::xml_document& doc);

// Writes the document with SafeWriteFile: on failure (EInOutError) the
// previous file is left as it was.
void Write(const pugi::xml_document& doc, const QString& path);
// The same for a document already turned into bytes.
void WriteBytes(const QByteArray& bytes, const QString& path);

} // namespace XmlFile
