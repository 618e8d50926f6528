/*
 * The pixmap holds size times pixelRatio device pixels, and the painter is scaled so `units` spans
 * it: size 16 with 32 units draws at half scale.
 */
#include "widgets/icons.h"

#include <QPainter>

QPixmap DrawnPicture(int size, qreal pixelRatio, int units, void (*paint)(QPainter&))
{
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(size) / units, qreal(size) / units);
    paint(painter);
    return pixmap;
}
