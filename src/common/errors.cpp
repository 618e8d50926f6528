#include "common/errors.h"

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
