/*
 * Gives the option kinds their stored `typ` names, saves and loads option elements, and copies an
 * option by its kind. The base methods handle `beschriftung` and `defaultWert`. The price option's
 * overrides call them first and then write or read the `elements` list, turning each surcharge
 * into text with the locale's decimal separator on saving and parsing it back on loading. A
 * selection's entries are split from `defaultWert` on every call and are not stored.
 */
#include "model/options.h"

#include "common/bestellhelper.h"
#include "common/errors.h"
#include "common/htmltools.h"
#include "common/xmlhelper.h"

#include <iterator>

const char* optionTypName(OptionKind kind)
{
    switch (kind) {
    case OptionKind::Input:
        return "Input";
    case OptionKind::Select:
        return "Select";
    case OptionKind::Price:
        return "Price";
    }
    // Reached only for a value outside the three enumerators, which a cast to OptionKind can
    // produce.
    return "";
}

void TOptionField::SaveToXml(pugi::xml_node element) const
{
    TXMLHelper::AddNode(element, "beschriftung", beschriftung);
    TXMLHelper::AddNode(element, "defaultWert", defaultWert);
    element.append_child("typ").text().set(optionTypName(kind()));
}

void TOptionField::LoadFromXml(pugi::xml_node element)
{
    pugi::xml_node caption, value;
    TXMLHelper::FindChildren(element, {{"beschriftung", &caption}, {"defaultWert", &value}});
    beschriftung = TXMLHelper::ElementValue(caption);
    defaultWert = TXMLHelper::ElementValue(value);
}

QStringList TSelectOption::Entries() const
{
    return HtmlTools::SplitItems(defaultWert, u'#');
}

void TSelectPriceOption::SaveToXml(pugi::xml_node element) const
{
    TOptionField::SaveToXml(element);
    pugi::xml_node list = element.append_child("elements");
    // Fetched once, so every `preis` of one save uses the same separator.
    const QChar separator = BestellHelper::DecimalSeparator();
    for (const TPriceOptionElement& entry : elements) {
        pugi::xml_node node = list.append_child("element");
        TXMLHelper::AddNode(node, "name", entry.name);
        TXMLHelper::AddNode(node, "preis", BestellHelper::FloatToStr(entry.preis, separator));
    }
}

void TSelectPriceOption::LoadFromXml(pugi::xml_node element)
{
    TOptionField::LoadFromXml(element);
    const pugi::xml_node list = TXMLHelper::FirstChild("elements", element);
    // Loading appends, so the reserve adds to the entries already held; it counts every child of
    // `elements`, non-element nodes included.
    elements.reserve(elements.size() + size_t(std::distance(list.begin(), list.end())));
    for (pugi::xml_node node : list.children()) {
        // Skips text, comments and other non-element nodes between the `element` children.
        if (node.type() != pugi::node_element)
            continue;
        pugi::xml_node name, price;
        TXMLHelper::FindChildren(node, {{"name", &name}, {"preis", &price}});
        TPriceOptionElement entry;
        entry.name = TXMLHelper::ElementValue(name);
        // A failed surcharge is rethrown tagged with `preis` so the message points at that
        // element; entries read before it stay appended.
        try {
            entry.preis =
                BestellHelper::StrToPrice(QByteArrayView(TXMLHelper::ElementText(price)));
        } catch (const EConvertError& e) {
            throw e.inElement("preis");
        }
        elements.push_back(std::move(entry));
    }
}

std::unique_ptr<TOptionField> CopyOption(const TOptionField& option)
{
    switch (option.kind()) {
    case OptionKind::Input:
        return std::make_unique<TInputOption>(static_cast<const TInputOption&>(option));
    case OptionKind::Select:
        return std::make_unique<TSelectOption>(static_cast<const TSelectOption&>(option));
    case OptionKind::Price:
        return std::make_unique<TSelectPriceOption>(static_cast<const TSelectPriceOption&>(option));
    }
    // Reached only for a kind outside the three enumerators.
    return nullptr;
}
