/*
 * Writes and reads a project's setting elements as children of a content node, driven by the table
 * StoredSettings returns, whose entries give key, kind, member pointer and, for text, a default.
 * Write emits one element per entry and then the layout number; Read and ReadEach pass each entry
 * through readSetting and then call readLayout. Values are assigned straight into the FormSettings
 * given, so Read lets the first exception out with the earlier settings already changed, while
 * ReadEach catches EConvertError per setting, records a German line and goes on.
 */
#include "project/settingsxml.h"

#include "common/errors.h"
#include "common/xmlhelper.h"

using namespace Qt::StringLiterals;

namespace SettingsXml {

namespace {
// The layout is kept outside the StoredSettings table: Write appends it after every table entry
// and readLayout reads it back.
constexpr const char* kFormTypeKey = "ComboFormType";
}

void Write(pugi::xml_node content, const FormSettings& settings)
{
    for (const SettingInfo& info : StoredSettings()) {
        QString value;
        switch (info.kind) {
        case SettingKind::Text:
            // Written so that the reader's rule for a setting with a default
            // gives the same value back, an emptied heading included.
            if (*info.missing) {
                TXMLHelper::AddNodeDef(content, info.key,
                                       settings.*std::get<QString FormSettings::*>(info.member));
                continue;
            }
            [[fallthrough]];
        case SettingKind::FormMailer:
            value = settings.*std::get<QString FormSettings::*>(info.member);
            break;
        case SettingKind::Bool:
            value = TXMLHelper::BoolToStr(settings.*std::get<bool FormSettings::*>(info.member));
            break;
        case SettingKind::Integer:
            value = QString::number(settings.*std::get<int FormSettings::*>(info.member));
            break;
        case SettingKind::Template:
            // Stored as Base64 of the UTF-8 text, decoded the same way on reading: "Hi" is written
            // as "SGk=".
            value = QString::fromLatin1(
                (settings.*std::get<QString FormSettings::*>(info.member)).toUtf8().toBase64());
            break;
        case SettingKind::MailFormat:
            // The text form pairs with SelectMailFormat on reading.
            value = settings.MailFormatText();
            break;
        }
        TXMLHelper::AddNode(content, info.key, value);
    }
    TXMLHelper::AddNode(content, kFormTypeKey, QString::number(settings.ComboFormType));
}

namespace {

// Each case assigns to the member only after its getter returns, so a getter that throws leaves
// that member as it was.
void readSetting(const SettingInfo& info, pugi::xml_node content, FormSettings& settings,
                 const QStringList& formMailers)
{
    {
        const char* key = info.key;
        switch (info.kind) {
        case SettingKind::Text: {
            // An empty default selects the plain read; any other text is handed to GetNodeValueDef
            // as the value for a missing element.
            const QString missing = QString::fromUtf16(info.missing);
            settings.*std::get<QString FormSettings::*>(info.member) =
                missing.isEmpty() ? TXMLHelper::GetNodeValue(key, content)
                                  : TXMLHelper::GetNodeValueDef(key, content, missing);
            break;
        }
        case SettingKind::Bool:
            settings.*std::get<bool FormSettings::*>(info.member) =
                TXMLHelper::GetNodeBool(key, content);
            break;
        case SettingKind::Integer:
            settings.*std::get<int FormSettings::*>(info.member) =
                TXMLHelper::GetNodeInt(key, content, 0);
            break;
        case SettingKind::Template:
            // A project without its own page template uses the standard one, so
            // it must not inherit the template of the project loaded before.
            settings.*std::get<QString FormSettings::*>(info.member) = QString::fromUtf8(
                QByteArray::fromBase64(TXMLHelper::GetNodeValueDef(key, content, {}).toLatin1()));
            break;
        case SettingKind::MailFormat:
            settings.SelectMailFormat(TXMLHelper::GetNodeValue(key, content));
            break;
        case SettingKind::FormMailer: {
            QString value = TXMLHelper::GetNodeValue(key, content);
            // An empty or missing address takes the first offered one; with no offers it stays
            // empty.
            if (value.isEmpty() && !formMailers.isEmpty())
                value = formMailers.first();
            settings.*std::get<QString FormSettings::*>(info.member) = value;
            break;
        }
        }
    }
}

void readLayout(pugi::xml_node content, FormSettings& settings)
{
    // A file from before the layout was kept, or one naming a layout this
    // version does not have, opens in the standard layout.
    const int formType = TXMLHelper::GetNodeInt(kFormTypeKey, content, 0);
    // A number outside the known layouts falls back to 0: with three layouts, 3 or -1 gives 0.
    settings.ComboFormType =
        formType >= 0 && formType < SettingLists::FormTypes().size() ? formType : 0;
}

} // namespace

void Read(pugi::xml_node content, FormSettings& settings, const QStringList& formMailers)
{
    for (const SettingInfo& info : StoredSettings())
        readSetting(info, content, settings, formMailers);
    readLayout(content, settings);
}

void ReadEach(pugi::xml_node content, FormSettings& settings, const QStringList& formMailers,
              QStringList& leftOut)
{
    // An empty offending value is named "leerer Wert", any other is quoted in the line.
    const auto note = [&leftOut](const char* key, const EConvertError& e) {
        const QString what =
            e.value().isEmpty() ? u"leerer Wert"_s : u"ungültiger Wert „%1“"_s.arg(e.value());
        leftOut.append(
            u"Einstellung „%1“: %2 – Standardwert behalten"_s.arg(QString::fromLatin1(key), what));
    };
    // Every entry is tried on its own, so one bad value never stops the later ones.
    for (const SettingInfo& info : StoredSettings()) {
        try {
            readSetting(info, content, settings, formMailers);
        } catch (const EConvertError& e) {
            note(info.key, e);
        }
    }
    // The layout is guarded separately so its failure is reported under ComboFormType.
    try {
        readLayout(content, settings);
    } catch (const EConvertError& e) {
        note(kFormTypeKey, e);
    }
}

} // namespace SettingsXml
