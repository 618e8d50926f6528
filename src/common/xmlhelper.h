#pragma once

#include <QString>

#include <pugixml.hpp>

#include <initializer_list>

// Element access shared by every XML reader and writer. Element names are
// ASCII literals of the code, so they stay plain C strings.
class TXMLHelper
{
public:
    TXMLHelper() = delete;

    // pugixml creates nodes inside their parent, so the new element is
    // appended empty; callers fill it afterwards.
    static pugi::xml_node CreateNode(pugi::xml_node parent, const char* name);
    // Appends an element holding the value as text (no text for an empty value).
    static pugi::xml_node AddNode(pugi::xml_node parent, const char* name, const QString& value);
    static pugi::xml_node AddNode(pugi::xml_node parent, const char* name, bool value) = delete;
    // Appends an element that GetNodeValueDef reads back as `value`: each
    // CR LF written as a pair of LF, and the empty value as an empty CDATA
    // section, because an element without content reads as the default.
    static pugi::xml_node AddNodeDef(pugi::xml_node parent, const char* name, const QString& value);
    static pugi::xml_node AddBoolNode(pugi::xml_node parent, const char* name, bool value);
    static pugi::xml_node AddIntNode(pugi::xml_node parent, const char* name, int value);

    // Text of the first child element of that name, LF turned into CR LF;
    // empty when the element is missing or has no content. A CR that the
    // file holds as a character reference is a line end like any other.
    static QString GetNodeValue(const char* name, pugi::xml_node parent);
    // The same for the element itself.
    static QString ElementValue(pugi::xml_node element);
    // As GetNodeValue, but pairs of LF become CR LF and a missing or empty
    // element gives the default.
    static QString GetNodeValueDef(const char* name, pugi::xml_node parent, const QString& def);
    // false for a missing or empty element; EConvertError for text that is no boolean.
    static bool GetNodeBool(const char* name, pugi::xml_node parent);
    // Integer value of the element; `def` for a missing or empty one.
    static int GetNodeInt(const char* name, pugi::xml_node parent, int def);
    // Integer value of an element that must be there.
    static int GetNodeIntRequired(const char* name, pugi::xml_node parent);

    // The same three for an element already found (null: missing); `name`
    // only names it in the error.
    static bool ElementBool(pugi::xml_node element, const char* name);
    static int ElementInt(pugi::xml_node element, const char* name, int def);
    static int ElementIntRequired(pugi::xml_node element, const char* name);

    // The first child element of that name, null when there is none.
    static pugi::xml_node FirstChild(const char* name, pugi::xml_node parent);
    // A child a reader wants: its name, and where its node goes.
    struct Wanted
    {
        const char* name;
        pugi::xml_node* node;
    };
    // Sets each wanted node to the first child of its name, as FirstChild
    // would (null when there is none), but walks the children only once:
    // readers of an entry with ten properties would walk them ten times.
    static void FindChildren(pugi::xml_node parent, std::initializer_list<Wanted> wanted);
    // The raw text of the first child element of that name: all its text,
    // CDATA sections included, in order; null when it has no content. Text
    // in pieces is joined in a buffer of the thread that the next call may
    // reuse, so the result is used at once.
    static const char* RawValue(const char* name, pugi::xml_node parent);
    // The same for the element itself.
    static const char* ElementText(pugi::xml_node element);

    // Numbers (non-zero is true) and true/false in any case; else EConvertError.
    static bool StrToBool(const QString& text);
    // A decimal integer of 32 bits; else EConvertError.
    static int StrToInt(const QString& text);
    static QString BoolToStr(bool value);

    // Every LF becomes CR LF / every pair of LF becomes CR LF / every CR LF
    // becomes a pair of LF.
    static QString LfToCrLf(const QString& text);
    static QString LfPairsToCrLf(const QString& text);
    static QString CrLfToLfPairs(const QString& text);
};
