#pragma once

#include <QIcon>
#include <QString>

// One of the program's pictures ("new", "open", "save", "export", "preview",
// "help", "exit", "up", "down") in normal and double resolution.
inline QIcon AppIcon(const QString& name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(name));
    icon.addFile(QStringLiteral(":/icons/%1@2x.png").arg(name));
    return icon;
}
