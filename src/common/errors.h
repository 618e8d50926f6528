#pragma once

#include <QString>

#include <exception>

// Errors of the core. The message is German and is what the user reads; the
// class name (className()) is the program's own and never shown.
class Exception : public std::exception
{
public:
    explicit Exception(QString message, QString detail = {});
    virtual QString className() const;
    // What the user reads, in German.
    const QString& message() const { return m_message; }
    // The technical text behind it (the system's or the parser's own words),
    // for the details of the error dialog only; often empty.
    const QString& detail() const { return m_detail; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_detail;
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
// A document that is not well-formed XML.
ORDIVO_DECLARE_ERROR(EXmlParseError)
// A well-formed document that lacks an element the reader needs.
ORDIVO_DECLARE_ERROR(EFormatError)

#undef ORDIVO_DECLARE_ERROR

// The reason a file operation failed, in German where the system's text is
// one of the usual ones; empty otherwise, so no foreign text ends up inside
// a German sentence.
QString FileErrorReason(const QString& systemText);

// The German message of a file that cannot be read or written: the reason
// when it is known, the sentence alone otherwise.
QString CannotReadFile(const QString& path, const QString& systemText);
QString CannotWriteFile(const QString& path, const QString& systemText);
// The same as errors, with the system's own text as the detail.
EInOutError ReadFailure(const QString& path, const QString& systemText);
EInOutError WriteFailure(const QString& path, const QString& systemText);

// A text that is not the number or boolean it must be. The reader of an
// element adds the element's name, so a message can say where the text was.
class EConvertError : public Exception
{
public:
    EConvertError(QString message, QString value);
    QString className() const override;
    const QString& value() const { return m_value; }
    const QString& element() const { return m_element; }
    EConvertError inElement(const char* name) const;

private:
    QString m_value;
    QString m_element;
};
