/*
 * Fills a TablePictures set in one of two ways: by looking up the linked artwork, or by painting
 * flat coloured pictures whose pixels a test can predict. Both ways fill the same members and
 * return the set by value. The plain sprites come as image and mask pairs, laid out for the
 * canvas, which ANDs the mask in and then ORs the image.
 */
#include "table/table_pictures.h"

#include <QColor>
#include <QPainter>

#include "resources/artwork.h"

namespace korvane {

TablePictures TablePictures::fromArtwork()
{
    TablePictures p;
    auto art = [](const char* name) { return korvaneArt(QString::fromLatin1(name)); };
    p.fond = art("fond");
    p.Tableres = art("Tableres");
    p.ImageCiel = art("ImageCiel");
    p.CAR8B = art("CAR8B");
    p.ImageResPasse = art("ImageResPasse");
    p.ImagePasseMask = art("ImagePasseMask");
    p.ImageResPrends = art("ImageResPrends");
    p.ImageprendsMask = art("ImageprendsMask");
    p.ImageResBelote = art("ImageResBelote");
    p.ImageBeloteMask = art("ImageBeloteMask");
    p.ImageresRebelote = art("ImageresRebelote");
    p.ImageReBeloteMask = art("ImageReBeloteMask");
    p.FlecheBas = art("FlecheBas");
    p.FlechebasMask = art("FlechebasMask");
    p.FlecheDroite = art("FlecheDroite");
    p.FlecheDroiteMask = art("FlecheDroiteMask");
    p.flecheHaut = art("flecheHaut");
    p.FlecheHautMask = art("FlecheHautMask");
    p.Flechegauche = art("Flechegauche");
    p.flecheGaucheMask = art("flecheGaucheMask");
    p.coeur = art("coeur");
    p.carreau = art("carreau");
    p.pique = art("pique");
    p.trefle = art("trefle");
    p.Image_Logo_Internet = art("Image_Logo_Internet");
    p.KorvaneIcon = art("KorvaneIcon");
    return p;
}

namespace {

QImage filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// A sprite whose shape is a filled rectangle inset by a quarter of each side:
// the mask is black there and white elsewhere, the image black elsewhere.
void plainSprite(int w, int h, QRgb colour, QImage& image, QImage& mask)
{
    image = filled(w, h, qRgb(0, 0, 0));
    mask = filled(w, h, qRgb(255, 255, 255));
    // Integer division rounds down: for 67 x 66 the shape starts at 16,16 and measures 33 x 33,
    // leaving 16 pixels on the left and 18 on the right.
    const QRect shape(w / 4, h / 4, w / 2, h / 2);
    // Inside the shape the black mask clears the table and the OR writes the colour; outside it, a
    // white mask and a black image leave the table unchanged.
    QPainter(&image).fillRect(shape, QColor::fromRgb(colour));
    QPainter(&mask).fillRect(shape, Qt::black);
}

} // namespace

TablePictures TablePictures::plain()
{
    TablePictures p;
    p.fond = filled(1380, 854, qRgb(20, 20, 90));
    p.Tableres = filled(1380, 688, qRgb(0, 110, 40));
    p.ImageCiel = filled(441, 451, qRgb(120, 170, 230));
    // Each card face a colour of its own, derived from its number.
    p.CAR8B = filled(848, 664, qRgb(0, 0, 0));
    {
        // The block ends the painter before p is returned, so no painter is still active on the
        // image.
        QPainter painter(&p.CAR8B);
        for (int c = 1; c <= 32; ++c) {
            // Cards run down the columns, four to each: card 21 gives 20 / 4 = 5 and 20 % 4 = 0,
            // so its cell starts at x 530, y 0.
            const QRect cell(106 * ((c - 1) / 4), 166 * ((c - 1) % 4), 106, 166);
            painter.fillRect(cell, QColor(200, 7 * c, 255 - 7 * c));
        }
    }
    // Image first, mask second: both are QImage references, so the compiler does not notice a
    // swap.
    plainSprite(120, 50, qRgb(250, 250, 250), p.ImageResPasse, p.ImagePasseMask);
    plainSprite(130, 50, qRgb(250, 220, 40), p.ImageResPrends, p.ImageprendsMask);
    plainSprite(121, 50, qRgb(250, 200, 0), p.ImageResBelote, p.ImageBeloteMask);
    plainSprite(170, 50, qRgb(250, 100, 60), p.ImageresRebelote, p.ImageReBeloteMask);
    plainSprite(67, 66, qRgb(255, 40, 40), p.FlecheBas, p.FlechebasMask);
    plainSprite(67, 68, qRgb(40, 255, 40), p.FlecheDroite, p.FlecheDroiteMask);
    plainSprite(67, 65, qRgb(40, 40, 255), p.flecheHaut, p.FlecheHautMask);
    plainSprite(67, 69, qRgb(255, 255, 40), p.Flechegauche, p.flecheGaucheMask);
    p.coeur = filled(36, 31, qRgb(220, 0, 0));
    p.carreau = filled(36, 35, qRgb(220, 0, 0));
    p.pique = filled(36, 37, qRgb(0, 0, 0));
    p.trefle = filled(35, 39, qRgb(0, 0, 0));
    p.Image_Logo_Internet = filled(30, 30, qRgb(0, 120, 255));
    p.KorvaneIcon = filled(32, 32, qRgb(255, 255, 255));
    return p;
}

} // namespace korvane
