#pragma once

#include <QString>

// How the core tells the user something. The desktop application shows message
// boxes and the error dialog, the command-line tool writes to stderr.
class Notifier
{
public:
    virtual ~Notifier() = default;
    // A plain message box.
    virtual void message(const QString& text) = 0;
    // A message box that reports a failure, with the error icon.
    virtual void failure(const QString& text) = 0;
    // The error dialog: a short error line and the internal details.
    virtual void error(const QString& errorLine, const QString& details) = 0;
};

// Writes every message to stderr; in force until a front end installs its own.
class StderrNotifier : public Notifier
{
public:
    void message(const QString& text) override;
    void failure(const QString& text) override;
    void error(const QString& errorLine, const QString& details) override;
};

// The notifier of this process. Messages come from deep inside lookups and
// loads, so the front end installs it once instead of handing it down.
Notifier& notifier();
// Installs a notifier (not owned); nullptr goes back to stderr.
void setNotifier(Notifier* n);

// One task of the user's (an export, filling one window) shows a message once
// however often it runs into the same cause: an export looks up a text per
// field, and one broken language file is one box, not twenty. Scopes nest;
// the outermost one decides what has been shown.
class OneMessagePerTask
{
public:
    OneMessagePerTask();
    ~OneMessagePerTask();
    OneMessagePerTask(const OneMessagePerTask&) = delete;
    OneMessagePerTask& operator=(const OneMessagePerTask&) = delete;
};
// notifier().message(text), unless the open task has shown this text already.
void messageOncePerTask(const QString& text);
