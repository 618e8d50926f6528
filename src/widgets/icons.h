#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;

// One of the program's pictures ("new", "open", "save", "undo", "redo", "check", "export",
// "preview", "help", "exit", "up", "down", and "ordivo", the program's own) in normal and
// double resolution.
inline QIcon AppIcon(const QString& name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(name));
    icon.addFile(QStringLiteral(":/icons/%1@2x.png").arg(name));
    return icon;
}

// A square picture `size` pixels wide, drawn at the screen's pixel ratio so
// it stays sharp: `paint` draws on a square `units` wide, with antialiasing.
QPixmap DrawnPicture(int size, qreal pixelRatio, int units, void (*paint)(QPainter&));
