#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <vector>

// What the customer fills in together with an article.

enum class OptionKind : int
{
    Input,
    Select,
    Price,
};

// The `typ` text an option of that kind is stored with: "Input", "Select", "Price".
const char* optionTypName(OptionKind kind);

class TOptionField
{
public:
    virtual ~TOptionField() = default;

    virtual OptionKind kind() const = 0;
    QString typ() const { return QString::fromLatin1(optionTypName(kind())); }

    // Appends `beschriftung`, `defaultWert` and `typ` to the `option` element.
    virtual void SaveToXml(pugi::xml_node element) const;
    // Reads the captions back; `typ` is left to the reader that picked the class.
    virtual void LoadFromXml(pugi::xml_node element);

    QString beschriftung;
    // Input: the preset text; selection: the "#"-separated entries; price
    // selection: stored only.
    QString defaultWert;

protected:
    TOptionField() = default;
    TOptionField(const TOptionField&) = default;
    TOptionField& operator=(const TOptionField&) = default;
};

class TInputOption : public TOptionField
{
public:
    OptionKind kind() const override { return OptionKind::Input; }
};

class TSelectOption : public TOptionField
{
public:
    OptionKind kind() const override { return OptionKind::Select; }
    // The entries offered: `defaultWert` split at "#" and at line breaks,
    // quoted text kept whole, leading blanks and empty entries dropped.
    QStringList Entries() const;
};

// One entry of a price selection and its surcharge.
struct TPriceOptionElement
{
    QString name;
    double preis = 0.0;
};

class TSelectPriceOption : public TOptionField
{
public:
    OptionKind kind() const override { return OptionKind::Price; }
    // Adds `elements` with one `element` (`name`, `preis`) per entry; the
    // surcharge carries the locale's decimal separator.
    void SaveToXml(pugi::xml_node element) const override;
    // Appends the entries of `elements`; a surcharge that is no number raises
    // EConvertError.
    void LoadFromXml(pugi::xml_node element) override;

    std::vector<TPriceOptionElement> elements;
};

// A new option of the same kind with the same content.
std::unique_ptr<TOptionField> CopyOption(const TOptionField& option);
