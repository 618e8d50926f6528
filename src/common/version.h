#pragma once

#include <QString>

// The program's version: shown in the about box and written into every page.
inline QString ProgramVersion()
{
    return QStringLiteral("2.3.0");
}
