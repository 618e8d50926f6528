#pragma once

#include "common/notifier.h"

#include <QString>
#include <QStringList>

// Installs itself as the process notifier for its lifetime and records what
// the core reported.
class RecordingNotifier : public Notifier
{
public:
    struct Error
    {
        QString errorLine;
        QString details;
    };

    RecordingNotifier();
    ~RecordingNotifier() override;

    void message(const QString& text) override;
    void error(const QString& errorLine, const QString& details) override;

    QStringList messages;
    QList<Error> errors;
    int count() const { return int(messages.size() + errors.size()); }
    void clear();
};

// Absolute path of a file under tests/fixtures.
QString fixturePath(const QString& name);
