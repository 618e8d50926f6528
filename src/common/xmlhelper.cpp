#include "common/xmlhelper.h"

#include "common/errors.h"

#include <QStringEncoder>

#include <cstring>
#include <string>

using namespace Qt::StringLiterals;

pugi::xml_node TXMLHelper::CreateNode(pugi::xml_node parent, const char* name)
{
    return parent.append_child(name);
}

pugi::xml_node TXMLHelper::AddNode(pugi::xml_node parent, const char* name, const QString& value)
{
    pugi::xml_node node = parent.append_child(name);
    if (value.isEmpty())
        return node;
    // Converted in a buffer the thread keeps: a large project has a hundred
    // thousand values, and pugixml copies each anyway. As with a C string,
    // the value ends at a U+0000.
    thread_local std::string utf8;
    utf8.resize(size_t(value.size()) * 3);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const char* end = encoder.appendToBuffer(utf8.data(), value);
    node.append_child(pugi::node_pcdata)
        .set_value(utf8.data(), strnlen(utf8.data(), size_t(end - utf8.data())));
    return node;
}

pugi::xml_node TXMLHelper::AddNodeDef(pugi::xml_node parent, const char* name,
                                      const QString& value)
{
    if (!value.isEmpty())
        return AddNode(parent, name, CrLfToLfPairs(value));
    pugi::xml_node node = parent.append_child(name);
    node.append_child(pugi::node_cdata);
    return node;
}

pugi::xml_node TXMLHelper::AddBoolNode(pugi::xml_node parent, const char* name, bool value)
{
    return AddNode(parent, name, BoolToStr(value));
}

pugi::xml_node TXMLHelper::FirstChild(const char* name, pugi::xml_node parent)
{
    // Every property of every field and article is looked up this way, so the
    // first character is compared before the whole name.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        const char* childName = child.name();
        if (childName[0] == name[0] && std::strcmp(childName, name) == 0)
            return child;
    }
    return {};
}

void TXMLHelper::FindChildren(pugi::xml_node parent, std::initializer_list<Wanted> wanted)
{
    for (const Wanted& w : wanted)
        *w.node = {};
    size_t missing = wanted.size();
    for (pugi::xml_node child = parent.first_child(); child && missing > 0;
         child = child.next_sibling()) {
        const char* childName = child.name();
        for (const Wanted& w : wanted) {
            if (!*w.node && childName[0] == w.name[0] && std::strcmp(childName, w.name) == 0) {
                *w.node = child;
                --missing;
                break;
            }
        }
    }
}

pugi::xml_node TXMLHelper::AddIntNode(pugi::xml_node parent, const char* name, int value)
{
    pugi::xml_node node = parent.append_child(name);
    node.text().set(value);
    return node;
}

const char* TXMLHelper::RawValue(const char* name, pugi::xml_node parent)
{
    return ElementText(FirstChild(name, parent));
}

const char* TXMLHelper::ElementText(pugi::xml_node element)
{
    if (!element)
        return nullptr;
    // A read file keeps an element's first text on the element; a document
    // built in memory has it in a child node.
    const char* embedded = element.value();
    pugi::xml_node first = element.first_child();
    if (!*embedded) {
        if (!first)
            return nullptr;
        // An element before any text is no value, whatever text it holds itself.
        if (first.type() == pugi::node_element)
            return "";
        embedded = first.value();
        first = first.next_sibling();
    }
    if (!first)
        return embedded;

    // Text around a comment, a CDATA section or a processing instruction
    // comes in pieces: the value is all of them, in order.
    thread_local std::string joined;
    joined.assign(embedded);
    for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
        if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata)
            joined += piece.value();
    }
    return joined.c_str();
}

namespace {

// The text as the XML reader leaves it: every line end an LF. The reader
// turns the file's own line ends into LF but keeps a CR written as "&#13;",
// which the writer could not write back as such.
QString fileText(const char* raw, bool& hasLf)
{
    QString text = QString::fromUtf8(raw);
    if (std::strchr(raw, '\r')) {
        text.replace(u"\r\n"_s, u"\n"_s);
        text.replace(u'\r', u'\n');
        hasLf = true;
    } else {
        hasLf = std::strchr(raw, '\n') != nullptr;
    }
    return text;
}

} // namespace

QString TXMLHelper::GetNodeValue(const char* name, pugi::xml_node parent)
{
    return ElementValue(FirstChild(name, parent));
}

QString TXMLHelper::ElementValue(pugi::xml_node element)
{
    const char* raw = ElementText(element);
    if (!raw)
        return {};
    bool hasLf = false;
    const QString text = fileText(raw, hasLf);
    return hasLf ? LfToCrLf(text) : text;
}

QString TXMLHelper::GetNodeValueDef(const char* name, pugi::xml_node parent, const QString& def)
{
    const char* raw = RawValue(name, parent);
    if (!raw)
        return def;
    bool hasLf = false;
    const QString text = fileText(raw, hasLf);
    return hasLf ? LfPairsToCrLf(text) : text;
}

namespace {

// The value of text that is only an optional minus and up to nine decimal
// digits, as every writer of these files writes numbers and booleans; false
// for anything else, which then takes the slower way through QString.
bool plainInt(const char* raw, int& value)
{
    const bool negative = *raw == '-';
    const char* digit = negative ? raw + 1 : raw;
    int number = 0;
    int count = 0;
    for (; *digit >= '0' && *digit <= '9'; ++digit, ++count) {
        if (count == 9)
            return false;
        number = number * 10 + (*digit - '0');
    }
    if (count == 0 || *digit != '\0')
        return false;
    value = negative ? -number : number;
    return true;
}

} // namespace

bool TXMLHelper::GetNodeBool(const char* name, pugi::xml_node parent)
{
    return ElementBool(FirstChild(name, parent), name);
}

int TXMLHelper::GetNodeInt(const char* name, pugi::xml_node parent, int def)
{
    return ElementInt(FirstChild(name, parent), name, def);
}

int TXMLHelper::GetNodeIntRequired(const char* name, pugi::xml_node parent)
{
    return ElementIntRequired(FirstChild(name, parent), name);
}

bool TXMLHelper::ElementBool(pugi::xml_node element, const char* name)
{
    const char* raw = ElementText(element);
    int number = 0;
    if (raw && plainInt(raw, number))
        return number != 0;
    try {
        return raw ? StrToBool(QString::fromUtf8(raw)) : false;
    } catch (const EConvertError& e) {
        throw e.inElement(name);
    }
}

int TXMLHelper::ElementInt(pugi::xml_node element, const char* name, int def)
{
    const char* raw = ElementText(element);
    int number = 0;
    if (raw && plainInt(raw, number))
        return number;
    try {
        return raw && *raw ? StrToInt(QString::fromUtf8(raw)) : def;
    } catch (const EConvertError& e) {
        throw e.inElement(name);
    }
}

int TXMLHelper::ElementIntRequired(pugi::xml_node element, const char* name)
{
    const char* raw = ElementText(element);
    int number = 0;
    if (raw && plainInt(raw, number))
        return number;
    try {
        return StrToInt(raw ? QString::fromUtf8(raw) : QString());
    } catch (const EConvertError& e) {
        throw e.inElement(name);
    }
}

bool TXMLHelper::StrToBool(const QString& text)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (ok)
        return number != 0;
    if (text.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false"_s, Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(u"„%1“ ist kein Wahrheitswert (-1, 0, true oder false)"_s.arg(text), text);
}

int TXMLHelper::StrToInt(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(u"„%1“ ist keine ganze Zahl"_s.arg(text), text);
    return number;
}

QString TXMLHelper::BoolToStr(bool value)
{
    return value ? u"-1"_s : u"0"_s;
}

QString TXMLHelper::LfToCrLf(const QString& text)
{
    if (!text.contains(u'\n'))
        return text;
    QString result = text;
    return result.replace(u"\n"_s, u"\r\n"_s);
}

QString TXMLHelper::LfPairsToCrLf(const QString& text)
{
    if (!text.contains(u'\n'))
        return text;
    QString result = text;
    return result.replace(u"\n\n"_s, u"\r\n"_s);
}

QString TXMLHelper::CrLfToLfPairs(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString result = text;
    return result.replace(u"\r\n"_s, u"\n\n"_s);
}
