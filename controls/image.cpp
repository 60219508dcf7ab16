/*
 * Keeps a picture and paints it unscaled from the top-left corner, drawing nothing while the
 * picture is null.
 */
#include "controls/image.h"

#include <QPainter>

namespace korvane {

TImage::TImage(QWidget* parent) : QWidget(parent) { resize(105, 105); }

void TImage::setPicture(const QImage& picture)
{
    FPicture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
}

} // namespace korvane
