/*
 * Implements the core's exception classes and the German messages for failed file operations. A
 * system error text is matched against a table of usual texts to find a German reason. The read
 * and write messages append that reason to a sentence naming the file. ReadFailure and
 * WriteFailure wrap such a message in an EInOutError whose detail keeps the system text only when
 * no German reason was found.
 */
#include "common/errors.h"

#include <utility>

using namespace Qt::StringLiterals;

// m_utf8 is declared after m_message, so it is built from the message already stored; what() hands
// out a pointer into it that lives as long as the exception.
Exception::Exception(QString message, QString detail)
    : m_message(std::move(message)), m_detail(std::move(detail)), m_utf8(m_message.toUtf8())
{
}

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

// Returns a located copy; the error it is called on keeps its empty element.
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
    // Entries are tried in this order by case-insensitive substring search, and the first hit
    // wins, so Qt's phrases such as "is not writable" inside a longer message still find a reason.
    static const std::pair<QLatin1StringView, const char16_t*> reasons[] = {
        {"No space left on device"_L1, u"kein Platz auf dem Datenträger"},
        {"Disk quota exceeded"_L1, u"das Speicherkontingent ist erschöpft"},
        {"Permission denied"_L1, u"keine Berechtigung"},
        {"Operation not permitted"_L1, u"keine Berechtigung"},
        {"Read-only file system"_L1, u"der Datenträger ist schreibgeschützt"},
        {"No such file or directory"_L1, u"die Datei oder der Ordner existiert nicht"},
        {"Not a directory"_L1, u"ein Teil des Pfads ist kein Ordner"},
        {"Is a directory"_L1, u"an dieser Stelle liegt ein Ordner"},
        // Qt's own words for the same.
        {"refers to a directory"_L1, u"an dieser Stelle liegt ein Ordner"},
        {"is a directory"_L1, u"an dieser Stelle liegt ein Ordner"},
        {"is not writable"_L1, u"keine Berechtigung"},
        {"Input/output error"_L1, u"Ein-/Ausgabefehler des Datenträgers"},
        {"Device or resource busy"_L1, u"die Datei ist gerade belegt"},
        {"Text file busy"_L1, u"die Datei ist gerade belegt"},
        {"Too many open files"_L1, u"zu viele offene Dateien"},
        {"No such device"_L1, u"das Gerät gibt es nicht"},
        {"File name too long"_L1, u"der Dateiname ist zu lang"},
        {"File too large"_L1, u"Datei zu groß"},
    };
    for (const auto& [system, german] : reasons) {
        if (systemText.contains(system, Qt::CaseInsensitive))
            return QString::fromUtf16(german);
    }
    // Also empty for an empty system text, since no entry occurs in it.
    return {};
}

namespace {

QString withReason(const QString& sentence, const QString& systemText)
{
    const QString reason = FileErrorReason(systemText);
    // Writing "a.html" with "No space left on device" gives "Die Datei „a.html“ kann nicht
    // geschrieben werden: kein Platz auf dem Datenträger."; unmatched text only closes the
    // sentence with a full stop.
    return reason.isEmpty() ? sentence + u'.' : sentence + u": "_s + reason + u'.';
}

// Where the reason could be said in German, the system's text adds nothing.
QString detailOf(const QString& systemText)
{
    return FileErrorReason(systemText).isEmpty() ? systemText : QString();
}

} // namespace

QString CannotReadFile(const QString& path, const QString& systemText)
{
    return withReason(u"Die Datei „%1“ kann nicht gelesen werden"_s.arg(path), systemText);
}

QString CannotWriteFile(const QString& path, const QString& systemText)
{
    return withReason(u"Die Datei „%1“ kann nicht geschrieben werden"_s.arg(path), systemText);
}

EInOutError ReadFailure(const QString& path, const QString& systemText)
{
    return EInOutError(CannotReadFile(path, systemText), detailOf(systemText));
}

EInOutError WriteFailure(const QString& path, const QString& systemText)
{
    return EInOutError(CannotWriteFile(path, systemText), detailOf(systemText));
}
