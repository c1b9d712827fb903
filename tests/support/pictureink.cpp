/*
 * Turns pixel opacity into text; any alpha above 0 counts as ink, so even a nearly invisible pixel
 * gives '#'.
 */
#include "pictureink.h"

QString inkRow(const QImage &image, int y)
{
    QString row;
    for (int x = 0; x < image.width(); ++x) row += qAlpha(image.pixel(x, y)) ? QLatin1Char('#') : QLatin1Char('.');
    return row;
}

bool isWhollyTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        if (inkRow(image, y).contains(QLatin1Char('#'))) return false;
    return true;
}
