#include "testsupport.h"

RecordingNotifier::RecordingNotifier()
{
    setNotifier(this);
}

RecordingNotifier::~RecordingNotifier()
{
    setNotifier(nullptr);
}

void RecordingNotifier::message(const QString& text)
{
    messages.append(text);
}

void RecordingNotifier::error(const QString& errorLine, const QString& details)
{
    errors.append({errorLine, details});
}

void RecordingNotifier::clear()
{
    messages.clear();
    errors.clear();
}

QString fixturePath(const QString& name)
{
    return QStringLiteral(ORDIVO_FIXTURES) + u'/' + name;
}
