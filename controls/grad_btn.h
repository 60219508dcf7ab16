// TGradBtn: the push button of every window.
//
// Its face is a colour gradient in one of six styles under a 3D frame whose
// light and dark sides change places while the button is held down, with a
// caption in a normal, raised or inset look and a dotted focus rectangle.
// The whole face is composed in BufferBitmap() and copied to the screen in
// one transfer, so a state change never flickers.
//
// Typical use in a window:
//     auto* b = new TGradBtn(this);
//     b->setGeometry(10, 10, 75, 33);
//     b->setCaption("Nouvelle Partie");
//     b->setFont(faceFont("MS Sans Serif", 11));
//     b->setGradientStyle(gsHorizCenter);
//     b->setBeginColor(clGray);
//     b->setEndColor(clWhite);
//     b->setTextStyle(tsNormal);
//     connect(b, &TGradBtn::clicked, this, &MyWindow::GradBtn6Click);
//     // or: b->OnClick = [this](TGradBtn*) { GradBtn6Click(); };
//
// Every setter stores a changed value and asks for a deferred repaint; the
// current value does nothing. A click lets the event queue run once (so the
// released look is on the screen) before OnClick and clicked() fire.
#pragma once

#include "controls/colour.h"

#include <QChar>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

// X11's headers define None as a macro; keep it away from our enumerator.
#pragma push_macro("None")
#undef None

namespace korvane {

enum TGradientStyle : std::uint8_t { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };

enum TTextStyle : std::uint8_t { tsNormal, tsRaised, tsInset };

enum TShadeType : std::uint8_t { stLight, stHeavy };

enum class TPreset : std::uint8_t { None, GoldCoast, LimeBox, Aluminum, SunRise, BrassedOff };

enum TJustification : std::uint8_t { jLeft, jCenter, jRight };

// The mouse buttons held and the modifier keys at an input event.
struct TShiftState {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// a * b / c with a 64-bit product, truncated toward zero. Gives 0 for c == 0.
int MulDivInt(int a, int b, int c);

class TGradBtn : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TGradBtn* sender)>;
    using TMouseEvent = std::function<void(TGradBtn* sender, Qt::MouseButton button, TShiftState shift, int x, int y)>;
    using TMouseMoveEvent = std::function<void(TGradBtn* sender, TShiftState shift, int x, int y)>;
    // The handler may change the character; a carriage return left in it clicks.
    using TKeyPressEvent = std::function<void(TGradBtn* sender, QChar& key)>;
    using TKeyEvent = std::function<void(TGradBtn* sender, int& key, TShiftState shift)>;

    // 75 x 25, the defaults of the property list below, tab stop on.
    explicit TGradBtn(QWidget* parent = nullptr);
    ~TGradBtn() override;

    // Colour of a disabled caption's face. Default clGrayText.
    TColor DisabledColor() const { return FDisabledColor; }
    void setDisabledColor(TColor value);
    // Top-left frame colour while released (bottom-right while pressed). Default clBtnHighlight.
    TColor BtnHiliteClr() const { return FBtnHiliteClr; }
    void setBtnHiliteClr(TColor value);
    // Bottom-right frame colour while released. Default clBtnShadow.
    TColor BtnShadowClr() const { return FBtnShadowClr; }
    void setBtnShadowClr(TColor value);
    // Frame outlines, default 1. A value above Width/2 - 5 or Height/2 - 5 is
    // refused (the old value stays); 0 or less draws no frame.
    int BtnFrameSize() const { return FBtnFrameSize; }
    void setBtnFrameSize(int value);
    // Caption highlight and shadow layers. Defaults clBtnHighlight, clBtnShadow.
    TColor TxtHiliteClr() const { return FTxtHiliteClr; }
    void setTxtHiliteClr(TColor value);
    TColor TxtShadowClr() const { return FTxtShadowClr; }
    void setTxtShadowClr(TColor value);
    // Gradient ends, defaults clNavy and clAqua. Only the low three bytes are
    // used: a system colour is not resolved here.
    TColor BeginColor() const { return FBeginColor; }
    void setBeginColor(TColor value);
    TColor EndColor() const { return FEndColor; }
    void setEndColor(TColor value);
    // Whether a press shows the gradient with its ends exchanged. Default
    // true; takes effect at the next press.
    bool SwapColors() const { return FSwapColors; }
    void setSwapColors(bool value);
    // Whether a focused button shows its focus rectangle. Default true;
    // takes effect at the next paint.
    bool ShowFocus() const { return FShowFocus; }
    void setShowFocus(bool value);
    TGradientStyle GradientStyle() const { return FGradientStyle; } // default gsVertCenter
    void setGradientStyle(TGradientStyle value);
    TTextStyle TextStyle() const { return FTextStyle; } // default tsRaised
    void setTextStyle(TTextStyle value);
    TShadeType TextShadeType() const { return FTextShadeType; } // default stLight
    void setTextShadeType(TShadeType value);
    // Applies a preset look only while designing (setDesigning); in a
    // running program the assignment is ignored and Presets() stays None.
    TPreset Presets() const { return FPresets; }
    void setPresets(TPreset value);
    TJustification Justification() const { return FJustification; } // default jCenter
    void setJustification(TJustification value);

    // The caption; a single '&' marks the next character as the accelerator
    // (Alt + that character clicks), "&&" shows one '&'.
    QString Caption() const { return FCaption; }
    void setCaption(const QString& value);
    // The colour of the caption's face (the font colour). Default clBlack.
    // The font itself is QWidget::font(); use faceFont() from fonts.h.
    TColor FontColor() const { return FFontColor; }
    void setFontColor(TColor value);
    // Tool tip text, shown only while ShowHint is true (default false).
    QString Hint() const { return FHint; }
    void setHint(const QString& value);
    bool ShowHint() const { return FShowHint; }
    void setShowHint(bool value);
    // Whether Tab reaches the button (default true). A press focuses it anyway.
    bool TabStop() const { return FTabStop; }
    void setTabStop(bool value);

    // A designed button (in a window designer) applies presets and never
    // shows its focus rectangle. False for every button of the program.
    void setDesigning(bool value);

    // State: released look, click seen since the last mouse release.
    bool ButtonUp() const { return FButtonUp; }
    bool ClickDone() const { return FClickDone; }
    // The caption without accelerator marks, as of the last paint.
    QString PlainCaption() const { return FPlainCaption; }
    // The accelerator character of the caption, or a null QChar.
    QChar accelerator() const;

    // The face as last composed (empty before the first paint).
    const QImage& BufferBitmap() const { return FBufferBitmap; }
    // Composes the face now, exactly as a paint does, and returns it.
    const QImage& renderFace();

    // A click as the Enter key makes it: released look, one pass over the
    // event queue, then OnClick and clicked().
    void Click();
    // A character offered as a possible accelerator: clicks and returns true
    // when it is this enabled button's accelerator (any letter case).
    bool DialogChar(QChar ch);

    // Events; each may be left empty.
    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnEnter; // focus gained
    TNotifyEvent OnExit;  // focus lost
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

    QSize sizeHint() const override { return QSize(75, 25); }

signals:
    // Fired right after OnClick, for every click.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    virtual void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);
    virtual void KeyPress(QChar& key);
    // The pointer crossed the edge; `held` are the mouse buttons down now.
    void CMMouseEnter(Qt::MouseButtons held);
    void CMMouseLeave(Qt::MouseButtons held);

private:
    void Paint();
    void swapColours();
    void updateHint();
    void updateShortcut();
    void restoreReleased();
    // Whether a left press that began here is still held, given the buttons
    // down now; forgets a press whose release went elsewhere.
    bool pressStillHeld(Qt::MouseButtons held);
    void applyPreset(TPreset value);

    // Gradient painters: begin channels and end-minus-begin differences.
    void PaintHorizontal(int r, int g, int b, int dr, int dg, int db);
    void PaintVertical(int r, int g, int b, int dr, int dg, int db);
    void PaintElliptic(int r, int g, int b, int dr, int dg, int db);
    void PaintRectangle(int r, int g, int b, int dr, int dg, int db);
    void PaintVertCenter(int r, int g, int b, int dr, int dg, int db);
    void PaintHorizCenter(int r, int g, int b, int dr, int dg, int db);

    void drawFrame();
    void drawFocusRect();
    void DrawNormalText(QPainter& canvas, int offset);
    void DrawRaisedText(QPainter& canvas, int offset);
    void DrawInsetText(QPainter& canvas, int offset);
    void drawLayer(QPainter& canvas, TColor colour, int x, int y);
    QPoint captionBase(QPainter& canvas, int offset) const;

    TColor FDisabledColor;
    TColor FBtnHiliteClr;
    TColor FBtnShadowClr;
    int FBtnFrameSize;
    TColor FTxtHiliteClr;
    TColor FTxtShadowClr;
    TColor FBeginColor;
    TColor FEndColor;
    bool FSwapColors = true;
    bool FShowFocus = true;
    TGradientStyle FGradientStyle = gsVertCenter;
    TTextStyle FTextStyle = tsRaised;
    TShadeType FTextShadeType = stLight;
    TJustification FJustification = jCenter;

    bool FButtonUp = true;
    bool FClickDone = false;
    QImage FBufferBitmap;
    TColor FSwapTemp = 0;
    TPreset FPresets = TPreset::None;
    QString FPlainCaption;

    QString FCaption;
    TColor FFontColor = clBlack;
    QString FHint;
    bool FShowHint = false;
    bool FTabStop = true;
    bool FDesigning = false;

    // Input bookkeeping of our own.
    bool FColoursSwapped = false; // the gradient ends are exchanged for a press
    bool FClickArmed = false;     // a left press inside may still become a click
    bool FLeftHeld = false;       // a left press that began here is still held
    bool FPointerInside = false;  // last known: the pointer is over the button
    int FShortcutId = 0;
};

#pragma pop_macro("None")

} // namespace korvane
