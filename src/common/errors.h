#pragma once

#include <QString>

#include <exception>

// Errors carry the class name that the error dialog shows next to the message,
// so every class overrides className() with its own name.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    virtual QString className() const;
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#define ORDIVO_DECLARE_ERROR(Name)                                                                 \
    class Name : public Exception                                                                  \
    {                                                                                              \
    public:                                                                                        \
        using Exception::Exception;                                                                \
        QString className() const override;                                                        \
    };

// A file that cannot be read or written.
ORDIVO_DECLARE_ERROR(EInOutError)
// A text that is not the number or boolean it must be.
ORDIVO_DECLARE_ERROR(EConvertError)
// A document that is not well-formed XML.
ORDIVO_DECLARE_ERROR(EXmlParseError)
// A well-formed document that lacks an element the reader needs.
ORDIVO_DECLARE_ERROR(EFormatError)

#undef ORDIVO_DECLARE_ERROR
