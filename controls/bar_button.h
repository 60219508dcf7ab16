#pragma once
// The look shared by every button of the main window's button bar: grey edges to a
// white centre, plain black caption, highlight-text highlight and maroon shadow.
#include "controls/colour.h"
#include "controls/fonts.h"
#include "controls/grad_btn.h"

namespace korvane {

inline void applyBarButtonLook(TGradBtn& b)
{
    b.setFont(faceFont(QStringLiteral("MS Sans Serif"), 11));
    b.setFontColor(clBlack);
    b.setGradientStyle(gsHorizCenter);
    b.setBeginColor(clGray);
    b.setEndColor(clWhite);
    b.setTextStyle(tsNormal);
    b.setTxtHiliteClr(clHighlightText);
    b.setTxtShadowClr(clMaroon);
    b.setShowHint(true);
}

} // namespace korvane
