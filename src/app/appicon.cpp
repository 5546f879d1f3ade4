#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "app/appinfo.h"

namespace rokkel {

// A small drawn icon: a grid sheet with an "R", so the program needs no image files.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 160, 176));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        painter.setPen(QColor(255, 255, 255));
        QFont font("Sans Serif");
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, "R");
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace rokkel
