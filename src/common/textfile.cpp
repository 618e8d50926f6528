/*
 * Reads text files into strings whose every line, the last included, ends in CR LF, and writes
 * text back as UTF-8 with LF line ends through SafeWriteFile, so a failed write leaves the old
 * file. Reading throws EInOutError; writing catches it and returns false with its message.
 */
#include "common/textfile.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/safefile.h"

#include <QFile>

using namespace Qt::StringLiterals;

QString TZqPlatform::LoadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(CannotReadFile(path, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(CannotReadFile(path, file.errorString()));

    QString content = QString::fromUtf8(data);
    // The break after the last line ends that line and starts no new one, but
    // an empty file still counts as one empty line.
    if (content.endsWith(u'\n'))
        content.chop(1);
    QString text;
    // Room for one added CR per sixteen characters, plus two.
    text.reserve(content.size() + content.size() / 16 + 2);
    // Example: "a\r\nb\n" becomes "a\r\nb" after the chop, then "a\r\nb\r\n".
    for (QStringView line : QStringView(content).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        text += line;
        text += u"\r\n"_s;
    }
    return text;
}

QString TZqPlatform::LoadProgramFile(const QString& fileName)
{
    return LoadTextFile(GetProgramFile(fileName));
}

QByteArray ToLfLines(QByteArrayView text)
{
    QByteArray result;
    result.reserve(text.size() + 1);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text.at(i);
        // A lone CR is a line end too: "a\r\rb" gives "a\n\nb\n".
        if (c == '\r') {
            if (i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            result += '\n';
        } else {
            result += c;
        }
    }
    // Only the last line may lack its break: "x" becomes "x\n".
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += '\n';
    return result;
}

bool WriteTextFile(const QString& fileName, const QString& text, QString& error)
{
    return WriteTextFile(fileName, text.toUtf8(), error);
}

bool WriteTextFile(const QString& fileName, const QByteArray& bytes, QString& error)
{
    try {
        // The CR LF lines that LoadTextFile makes are written back as LF lines.
        SafeWriteFile(fileName, ToLfLines(bytes));
        return true;
    } catch (const EInOutError& e) {
        error = e.message();
        return false;
    }
}
