#pragma once
// The pictures that the main window's hidden image holders carry.
#include <QImage>

namespace korvane {

struct TablePictures {
    QImage fond;     // title backdrop, 1380 x 854
    QImage Tableres; // the table, 1380 x 688
    QImage ImageCiel;
    QImage CAR8B; // the 32 card faces, 848 x 664
    QImage ImageResPasse, ImagePasseMask;
    QImage ImageResPrends, ImageprendsMask;
    QImage ImageResBelote, ImageBeloteMask;
    QImage ImageresRebelote, ImageReBeloteMask;
    QImage FlecheBas, FlechebasMask;
    QImage FlecheDroite, FlecheDroiteMask;
    QImage flecheHaut, FlecheHautMask;
    QImage Flechegauche, flecheGaucheMask;
    QImage coeur, carreau, pique, trefle; // suit icons of the trump panel
    QImage Image_Logo_Internet;
    QImage KorvaneIcon;

    // Every picture from the program's linked artwork.
    static TablePictures fromArtwork();
    // Plain pictures of the right sizes, for tests that look at pixels.
    static TablePictures plain();
};

} // namespace korvane
