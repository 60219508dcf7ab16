// korvane_artgen <deck.svgz> <output folder>
// Draws every picture of the game and synthesises the card sound, at build time.
#include "artgen.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <memory>

using namespace korvane;

namespace {

// Always returns 1, so main() can report an error and leave in one statement.
int fail(const QString& message)
{
    std::fprintf(stderr, "korvane_artgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a Gui application; no display is needed, or wanted, at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must precede any text drawing. It also takes Qt's own options out of argc and argv, which is
    // why the arguments are counted afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return fail(QStringLiteral("usage: korvane_artgen <deck.svgz> <output folder>"));
    const QString deck = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Creates missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot create %1").arg(out.path()));

    QString error;
    // Drawn once, before everything else, because the backdrop, intro and splash all cut their
    // cards from it.
    const QImage sheet = renderCardSheet(deck, &error);
    if (sheet.isNull())
        return fail(error);
    // Kept because it is used twice: saved as a picture of its own and as the ground of the
    // splash.
    const QImage table = makeTable();

    enum Kind { Stored, Jpeg, Gif };
    struct Picture {
        const char* file;
        int width, height;
        Kind kind;
        std::function<QImage()> draw;
    };
    // Each row states the size its drawing must have; the loop below checks it. The drawings run
    // later and hold sheet and table by reference, so both must live until that loop ends.
    QVector<Picture> pictures = {
        {"CAR8B.rgb32", 848, 664, Stored, [&] { return sheet; }},
        {"Tableres.rgb32", 1380, 688, Stored, [&] { return table; }},
        {"fond.rgb32", 1380, 854, Stored, [&] { return makeBackdrop(sheet); }},
        {"ImageCiel.rgb32", 441, 451, Stored, [] { return makeSky(); }},
        {"coeur.rgb32", 36, 31, Stored, [] { return makeSuitIcon(1, 36, 31); }},
        {"carreau.rgb32", 36, 35, Stored, [] { return makeSuitIcon(2, 36, 35); }},
        {"pique.rgb32", 36, 37, Stored, [] { return makeSuitIcon(3, 36, 37); }},
        {"trefle.rgb32", 35, 39, Stored, [] { return makeSuitIcon(4, 35, 39); }},
        {"Image_Logo_Internet.rgb32", 30, 30, Stored, [] { return makeConnectionIcon(); }},
        {"KorvaneIcon.rgb32", 32, 32, Stored, [] { return makeWindowIcon(); }},
        {"Logo.jpg", 200, 53, Jpeg, [] { return makeLogo(); }},
        {"intro.gif", 640, 400, Gif, [&] { return makeIntro(sheet); }},
        {"splash.jpg", 600, 300, Jpeg, [&] { return makeSplash(sheet, table); }},
    };

    // Sprites and their masks: image name, mask name, size, drawing.
    struct SpritePicture {
        const char* image;
        const char* mask;
        int width, height;
        std::function<Sprite()> draw;
    };
    const QVector<SpritePicture> sprites = {
        {"ImageResPasse", "ImagePasseMask", 120, 50,
         [] { return makeBubble(QStringLiteral("PASSE"), 120, 50, QColor(255, 255, 255), QColor(206, 214, 226)); }},
        {"ImageResPrends", "ImageprendsMask", 130, 50,
         [] { return makeBubble(QStringLiteral("PRENDS"), 130, 50, QColor(255, 228, 60), QColor(246, 168, 24)); }},
        {"ImageResBelote", "ImageBeloteMask", 121, 50,
         [] { return makeLabel(QStringLiteral("BELOTE"), 121, 50, QColor(255, 214, 0), QColor(232, 64, 0)); }},
        {"ImageresRebelote", "ImageReBeloteMask", 170, 50,
         [] { return makeLabel(QStringLiteral("REBELOTE"), 170, 50, QColor(255, 120, 70), QColor(196, 0, 40)); }},
        {"FlecheBas", "FlechebasMask", 67, 66, [] { return makeArrow(0, 67, 66); }},
        {"FlecheDroite", "FlecheDroiteMask", 67, 68, [] { return makeArrow(1, 67, 68); }},
        {"flecheHaut", "FlecheHautMask", 67, 65, [] { return makeArrow(2, 67, 65); }},
        {"Flechegauche", "flecheGaucheMask", 67, 69, [] { return makeArrow(3, 67, 69); }},
    };
    for (const SpritePicture& s : sprites) {
        // Both halves come from one drawing; draw it once.
        auto shared = std::make_shared<Sprite>();
        // The image and mask entries hold copies of this lambda, but the copies point to one
        // Sprite. Whichever entry runs first draws it, and the other finds the image filled. The
        // drawing function is copied in, so nothing depends on the loop variable.
        auto once = [shared, draw = s.draw] {
            if (shared->image.isNull())
                *shared = draw();
        };
        pictures.append({nullptr, s.width, s.height, Stored, [once, shared] {
                             once();
                             return shared->image;
                         }});
        // The name is a pointer to a string literal, which lasts for the whole run, so storing it
        // without a copy is enough.
        pictures.back().file = s.image;
        pictures.append({nullptr, s.width, s.height, Stored, [once, shared] {
                             once();
                             return shared->mask;
                         }});
        pictures.back().file = s.mask;
    }

    for (const Picture& pic : pictures) {
        QString name = QString::fromLatin1(pic.file);
        // Sprite names carry no extension and get one here: "FlecheBas" becomes "FlecheBas.rgb32",
        // while "Logo.jpg" stays as it is.
        if (!name.contains('.'))
            name += QStringLiteral(".rgb32");
        const QImage img = pic.draw();
        // Checked before writing, so a picture of the wrong size never reaches the folder. A null
        // image measures 0 by 0 and is stopped here too.
        if (img.width() != pic.width || img.height() != pic.height)
            return fail(QStringLiteral("%1 came out %2 x %3, not %4 x %5")
                            .arg(name)
                            .arg(img.width())
                            .arg(img.height())
                            .arg(pic.width)
                            .arg(pic.height));
        const QString path = out.filePath(name);
        // Stays false unless a writer reports success, so a kind without a case would count as a
        // failure.
        bool ok = false;
        switch (pic.kind) {
        case Stored: ok = writePicture(img, path, &error); break;
        case Jpeg: ok = writeJpeg(img, path, 92, &error); break;
        case Gif: ok = writeGif(img, path, &error); break;
        }
        // The first failure ends the run; files written before it stay in the folder.
        if (!ok)
            return fail(error);
    }
    // The sound comes last, so an exit code of 0 means that every picture and the sound were
    // reported as written.
    if (!writeCardSound(out.filePath(QStringLiteral("Carte.wav")), &error))
        return fail(error);
    return 0;
}
