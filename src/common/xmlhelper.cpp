#include "common/xmlhelper.h"

#include "common/errors.h"

#include <cstring>

using namespace Qt::StringLiterals;

pugi::xml_node TXMLHelper::CreateNode(pugi::xml_node parent, const char* name)
{
    return parent.append_child(name);
}

pugi::xml_node TXMLHelper::AddNode(pugi::xml_node parent, const char* name, const QString& value)
{
    pugi::xml_node node = parent.append_child(name);
    if (!value.isEmpty())
        node.append_child(pugi::node_pcdata).set_value(value.toUtf8().constData());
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

pugi::xml_node TXMLHelper::AddIntNode(pugi::xml_node parent, const char* name, int value)
{
    pugi::xml_node node = parent.append_child(name);
    node.text().set(value);
    return node;
}

const char* TXMLHelper::RawValue(const char* name, pugi::xml_node parent)
{
    const pugi::xml_node element = FirstChild(name, parent);
    // A read file keeps an element's text on the element; a document built
    // in memory has it in a child node.
    if (const char* embedded = element.value(); *embedded)
        return embedded;
    const pugi::xml_node first = element.first_child();
    if (!first)
        return nullptr;
    // An element before any text is no value, whatever text it holds itself.
    return first.type() == pugi::node_element ? "" : first.value();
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
    const char* raw = RawValue(name, parent);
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

bool TXMLHelper::GetNodeBool(const char* name, pugi::xml_node parent)
{
    const char* raw = RawValue(name, parent);
    try {
        return raw ? StrToBool(QString::fromUtf8(raw)) : false;
    } catch (const EConvertError& e) {
        throw e.inElement(name);
    }
}

int TXMLHelper::GetNodeInt(const char* name, pugi::xml_node parent, int def)
{
    const char* raw = RawValue(name, parent);
    try {
        return raw && *raw ? StrToInt(QString::fromUtf8(raw)) : def;
    } catch (const EConvertError& e) {
        throw e.inElement(name);
    }
}

int TXMLHelper::GetNodeIntRequired(const char* name, pugi::xml_node parent)
{
    const char* raw = RawValue(name, parent);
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
    throw EConvertError(u"'%1' is not a valid boolean value"_s.arg(text), text);
}

int TXMLHelper::StrToInt(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(u"'%1' is not a valid integer value"_s.arg(text), text);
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
