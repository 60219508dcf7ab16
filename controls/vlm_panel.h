// Tiled picture backgrounds: the textured panel TvlmPanel, the texture
// control TvlmTexture and the tiling routine they share.
//
// A window typically puts one texture control over its whole client area:
//     auto* t = new TvlmTexture(this);
//     t->setAlign(alClient);
//     t->setTexture(mainWindow->ImageCiel);   // a TImage that outlives t
// The texture control stays below its sibling controls.
#pragma once

#include "controls/colour.h"
#include "controls/image.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace korvane {

// Tiles a picture over a rectangle of a canvas from the rectangle's top-left
// corner, at the picture's own size; only the last column and the last row
// are cut to the rectangle, nothing is scaled. A picture with a width or
// height below 1 draws nothing. Each tile is a plain copy of the picture's
// pixels (source copy, no blending).
void TileGraphic(const QRect& rect, QPainter& canvas, const QImage& graphic);

enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A panel (background in Color, outer and inner bevels) that tiles its own
// copy of a picture inside its one-pixel border. With no picture it paints
// as a plain raised panel. Its client area (contentsRect) lies inside the
// bevels. Default size 200 x 200.
class TvlmPanel : public QWidget {
    Q_OBJECT

public:
    explicit TvlmPanel(QWidget* parent = nullptr);
    ~TvlmPanel() override;

    // The panel keeps its own copy; setting it does not repaint.
    const QImage& Texture() const { return FTexture; }
    void setTexture(const QImage& texture);

    TPanelBevel BevelInner() const { return FBevelInner; } // default bvNone
    void setBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return FBevelOuter; } // default bvRaised
    void setBevelOuter(TPanelBevel value);
    int BevelWidth() const { return FBevelWidth; } // default 1
    void setBevelWidth(int value);

    // Paints the whole panel onto a canvas whose origin is the panel's top-left.
    void paintPanel(QPainter& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateClientArea();

    QImage FTexture;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    TColor FColor = clBtnFace; // the face, as every panel of the program has it
};

// A control without input of its own that tiles the picture of a TImage
// over its whole area. Without a texture, or when the image holds no
// picture, it shows a black one-pixel frame around a white fill; a picture
// that cannot be drawn drops the texture until it is set again. The image
// is not owned; if it is destroyed the control simply has no texture.
// Default size 200 x 200.
class TvlmTexture : public QWidget {
    Q_OBJECT

public:
    explicit TvlmTexture(QWidget* parent = nullptr);
    ~TvlmTexture() override;

    TImage* Texture() const { return FTexture.data(); }
    // Stores the reference and repaints at once (when shown).
    void setTexture(TImage* image);

    // alClient follows the parent's client area; alTop / alBottom keep the
    // height and span the width, alLeft / alRight keep the width and span
    // the height. Default alNone.
    TAlign Align() const { return FAlign; }
    void setAlign(TAlign value);

    // Paints the control onto a canvas whose origin is the control's top-left.
    void paintTexture(QPainter& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyAlign();
    void watchParent();

    QPointer<TImage> FTexture;
    TAlign FAlign = alNone;
    QPointer<QWidget> FWatched;
};

} // namespace korvane
