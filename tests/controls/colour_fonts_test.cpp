/*
 * Feeds 32-bit colour values and design font faces to the conversion functions and compares the Qt
 * colours and fonts that come back. resolveColour takes a palette with each value: a plain value
 * is read from its own three low bytes, while one whose top byte is 0xFF is answered from the
 * palette. faceFont scales a pixel height to suit the face, and faceFontPoints turns points into
 * pixels before that.
 */
#include "controls/colour.h"
#include "controls/fonts.h"

#include <QFontInfo>
#include <QPalette>

#include <gtest/gtest.h>

using namespace korvane;

TEST(Colour, PlainColoursKeepRedInTheLowestByte)
{
    // Left at its defaults, since no expected value below depends on a palette role.
    const QPalette pal;
    struct Case {
        TColor c;
        int r, g, b;
    };
    // 0x00123456 shows the byte order: the lowest byte 0x56 is red, 0x34 is green and 0x12 is
    // blue.
    const Case cases[] = {
        {clRed, 255, 0, 0},
        {clNavy, 0, 0, 128},
        {clMaroon, 128, 0, 0},
        {clYellow, 255, 255, 0},
        {clAqua, 0, 255, 255},
        {clGray, 128, 128, 128},
        {0x00123456, 0x56, 0x34, 0x12},
        // A top byte other than 0xFF is not a system colour: low bytes only.
        {0x02123456, 0x56, 0x34, 0x12},
    };
    for (const Case& k : cases) {
        const QColor q = resolveColour(k.c, pal);
        EXPECT_EQ(q, QColor(k.r, k.g, k.b)) << std::hex << k.c;
    }
}

TEST(Colour, SystemColoursComeFromThePalette)
{
    QPalette pal;
    // The roles get different colours, so a constant that reads the wrong role fails on its
    // numbers. Without a group argument the colour goes into all groups alike.
    pal.setColor(QPalette::Button, QColor(1, 2, 3));
    pal.setColor(QPalette::Light, QColor(4, 5, 6));
    pal.setColor(QPalette::Dark, QColor(7, 8, 9));
    pal.setColor(QPalette::HighlightedText, QColor(10, 11, 12));
    pal.setColor(QPalette::Base, QColor(13, 14, 15));
    pal.setColor(QPalette::ToolTipBase, QColor(16, 17, 18));
    // clGrayText is expected from the disabled group. The active and inactive groups share one
    // colour, so the clWindowText row holds whichever of them is current.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(19, 20, 21));
    pal.setColor(QPalette::Active, QPalette::Text, QColor(22, 23, 24));
    pal.setColor(QPalette::Inactive, QPalette::Text, QColor(22, 23, 24));
    struct Case {
        TColor c;
        QColor expected;
    };
    const Case cases[] = {
        {clBtnFace, QColor(1, 2, 3)},
        {clBtnHighlight, QColor(4, 5, 6)},
        {clBtnShadow, QColor(7, 8, 9)},
        {clHighlightText, QColor(10, 11, 12)},
        {clWindow, QColor(13, 14, 15)},
        {clInfoBk, QColor(16, 17, 18)},
        {clGrayText, QColor(19, 20, 21)},
        {clWindowText, QColor(22, 23, 24)},
        // Unknown and unused indexes draw black rather than garbage.
        {0xFF000019, QColor(0, 0, 0)},
        {0xFF0000FF, QColor(0, 0, 0)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(resolveColour(k.c, pal), k.expected) << std::hex << k.c;
    EXPECT_TRUE(isSystemColour(clBtnFace));
    EXPECT_FALSE(isSystemColour(clWhite));
}

TEST(Fonts, DesignFacesMapToInstalledFonts)
{
    // Design height 18: "MS Sans Serif" at 10/11 is 16.4 -> 16 pixels,
    // "Arial Black" at 17/18 is 17; the metric-compatible faces keep 18.
    struct Case {
        const char* face;
        const char* family;
        bool bold;
        int pixels;
    };
    const Case cases[] = {
        {"MS Sans Serif", "DejaVu Sans Condensed", false, 16},
        {"ms sans serif", "DejaVu Sans Condensed", false, 16},
        {"Arial", "Liberation Sans", false, 18},
        {"Arial Black", "DejaVu Sans", true, 17},
        {"Courier New", "Liberation Mono", false, 18},
        {"Times New Roman", "Liberation Serif", false, 18},
        {"Georgia", "DejaVu Serif", false, 18},
        {"Verdana", "DejaVu Sans", false, 18},
        {"Wingdings", "Liberation Sans", false, 18},
    };
    for (const Case& k : cases) {
        // The sign of the height does not reach the pixel size: -18 gives 18 for Arial.
        const QFont f = faceFont(k.face, -18);
        EXPECT_EQ(f.family(), k.family) << k.face;
        EXPECT_EQ(f.pixelSize(), k.pixels) << k.face;
        EXPECT_EQ(f.bold(), k.bold) << k.face;
        // The substitute is really installed, not replaced by fontconfig.
        EXPECT_EQ(QFontInfo(f).family(), k.family) << k.face;
    }
    EXPECT_TRUE(faceFont("Arial", 11, true).bold());
    EXPECT_TRUE(faceFont("Arial", 11, false, true).underline());
    // Height 0 falls back to 11 pixels.
    EXPECT_EQ(faceFont("Arial", 0).pixelSize(), 11);
    // The bar's 11 pixels and the options window's 17: 10 and 15.
    EXPECT_EQ(faceFont("MS Sans Serif", 11).pixelSize(), 10);
    EXPECT_EQ(faceFont("MS Sans Serif", 17).pixelSize(), 15);
    // The fallback is scaled like a given height: 11 x 10/11 = 10.
    EXPECT_EQ(faceFont("MS Sans Serif", 0).pixelSize(), 10);
}

TEST(Fonts, PointSizesConvertAtNinetySixDpi)
{
    // Pixels are points x 96/72, rounded to nearest: 8 gives 10.67 -> 11, 10 gives 13.33 -> 13 and
    // 14 gives 18.67 -> 19.
    EXPECT_EQ(faceFontPoints("Arial", 8).pixelSize(), 11);
    EXPECT_EQ(faceFontPoints("MS Sans Serif", 8).pixelSize(), 10); // 11 design pixels
    EXPECT_EQ(faceFontPoints("Verdana", 9).pixelSize(), 12);
    EXPECT_EQ(faceFontPoints("Arial", 10).pixelSize(), 13);
    EXPECT_EQ(faceFontPoints("Arial", 14).pixelSize(), 19);
}
