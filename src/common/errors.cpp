#include "common/errors.h"

#include <utility>

using namespace Qt::StringLiterals;

Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

QString Exception::className() const
{
    return u"Exception"_s;
}

QString EInOutError::className() const
{
    return u"EInOutError"_s;
}

EConvertError::EConvertError(QString message, QString value)
    : Exception(std::move(message)), m_value(std::move(value))
{
}

EConvertError EConvertError::inElement(const char* name) const
{
    EConvertError located(*this);
    located.m_element = QString::fromUtf8(name);
    return located;
}

QString EConvertError::className() const
{
    return u"EConvertError"_s;
}

QString EXmlParseError::className() const
{
    return u"EXmlParseError"_s;
}

QString EFormatError::className() const
{
    return u"EFormatError"_s;
}

QString FileErrorReason(const QString& systemText)
{
    static const std::pair<QLatin1StringView, const char16_t*> reasons[] = {
        {"No space left on device"_L1, u"kein Platz auf dem Datenträger"},
        {"Disk quota exceeded"_L1, u"das Speicherkontingent ist erschöpft"},
        {"Permission denied"_L1, u"keine Berechtigung"},
        {"Operation not permitted"_L1, u"keine Berechtigung"},
        {"Read-only file system"_L1, u"der Datenträger ist schreibgeschützt"},
        {"No such file or directory"_L1, u"die Datei oder der Ordner existiert nicht"},
        {"Not a directory"_L1, u"ein Teil des Pfads ist kein Ordner"},
        {"Is a directory"_L1, u"an dieser Stelle liegt ein Ordner"},
        {"File name too long"_L1, u"der Dateiname ist zu lang"},
        {"File too large"_L1, u"Datei zu groß"},
    };
    for (const auto& [system, german] : reasons) {
        if (systemText.contains(system, Qt::CaseInsensitive))
            return QString::fromUtf16(german);
    }
    return systemText;
}

QString CannotReadFile(const QString& path, const QString& systemText)
{
    return u"Die Datei „%1“ kann nicht gelesen werden: %2."_s.arg(path,
                                                                  FileErrorReason(systemText));
}

QString CannotWriteFile(const QString& path, const QString& systemText)
{
    return u"Die Datei „%1“ kann nicht geschrieben werden: %2."_s.arg(path,
                                                                      FileErrorReason(systemText));
}
