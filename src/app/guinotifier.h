#pragma once

#include "common/notifier.h"

// Shows the core's messages as message boxes and its errors in the error
// dialog, through the application's user interaction.
class GuiNotifier : public Notifier
{
public:
    void message(const QString& text) override;
    void failure(const QString& text) override;
    void error(const QString& errorLine, const QString& details) override;
};
