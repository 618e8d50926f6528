#include "project/settingsxml.h"

#include "common/xmlhelper.h"

#include <type_traits>

using namespace Qt::StringLiterals;

namespace SettingsXml {

void Write(pugi::xml_node content, const FormSettings& settings)
{
    for (const SettingInfo& info : StoredSettings()) {
        QString value;
        switch (info.kind) {
        case SettingKind::Text:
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
            value = QString::fromLatin1(
                (settings.*std::get<QString FormSettings::*>(info.member)).toUtf8().toBase64());
            break;
        case SettingKind::MailFormat:
            value = settings.MailFormatText();
            break;
        }
        TXMLHelper::AddNode(content, info.key, value);
    }
}

void Read(pugi::xml_node content, FormSettings& settings, const QStringList& formMailers)
{
    for (const SettingInfo& info : StoredSettings()) {
        const char* raw = TXMLHelper::RawValue(info.key, content);
        const QString missing = QString::fromUtf16(info.missing);
        const QString text = raw ? QString::fromUtf8(raw) : QString();
        switch (info.kind) {
        case SettingKind::Text:
            settings.*std::get<QString FormSettings::*>(info.member) =
                !raw                ? missing
                : missing.isEmpty() ? TXMLHelper::LfToCrLf(text)
                                    : TXMLHelper::LfPairsToCrLf(text);
            break;
        case SettingKind::Bool:
            settings.*std::get<bool FormSettings::*>(info.member) =
                raw && TXMLHelper::StrToBool(text);
            break;
        case SettingKind::Integer:
            settings.*std::get<int FormSettings::*>(info.member) =
                raw ? TXMLHelper::StrToInt(text) : 0;
            break;
        case SettingKind::Template:
            // A project without its own page template uses the standard one, so
            // it must not inherit the template of the project loaded before.
            settings.*std::get<QString FormSettings::*>(info.member) = QString::fromUtf8(
                QByteArray::fromBase64(TXMLHelper::LfPairsToCrLf(text).toLatin1()));
            break;
        case SettingKind::MailFormat:
            settings.SelectMailFormat(text);
            break;
        case SettingKind::FormMailer: {
            QString value = TXMLHelper::LfToCrLf(text);
            if (value.isEmpty() && !formMailers.isEmpty())
                value = formMailers.first();
            settings.*std::get<QString FormSettings::*>(info.member) = value;
            break;
        }
        }
    }
}

} // namespace SettingsXml
