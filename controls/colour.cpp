#include "controls/colour.h"

#include <array>

namespace korvane {

namespace {

constexpr QPalette::ColorGroup kCurrent = QPalette::Current;

// Index = the system colour's low byte. Each entry names the palette colour
// that plays the same part in a Qt style as the system colour did.
struct Entry {
    bool used;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr std::array<Entry, 31> kSystemColours = {{
    {true, kCurrent, QPalette::Button},               // 0 scroll bar
    {true, kCurrent, QPalette::Dark},                 // 1 desktop background
    {true, kCurrent, QPalette::Highlight},            // 2 active caption
    {true, kCurrent, QPalette::Mid},                  // 3 inactive caption
    {true, kCurrent, QPalette::Window},               // 4 menu
    {true, kCurrent, QPalette::Base},                 // 5 window
    {true, kCurrent, QPalette::Shadow},               // 6 window frame
    {true, kCurrent, QPalette::WindowText},           // 7 menu text
    {true, kCurrent, QPalette::Text},                 // 8 window text
    {true, kCurrent, QPalette::HighlightedText},      // 9 caption text
    {true, kCurrent, QPalette::Button},               // 10 active border
    {true, kCurrent, QPalette::Button},               // 11 inactive border
    {true, kCurrent, QPalette::Mid},                  // 12 application work space
    {true, kCurrent, QPalette::Highlight},            // 13 highlight
    {true, kCurrent, QPalette::HighlightedText},      // 14 highlight text
    {true, kCurrent, QPalette::Button},               // 15 button face
    {true, kCurrent, QPalette::Dark},                 // 16 button shadow
    {true, QPalette::Disabled, QPalette::Text},       // 17 grey text
    {true, kCurrent, QPalette::ButtonText},           // 18 button text
    {true, QPalette::Disabled, QPalette::WindowText}, // 19 inactive caption text
    {true, kCurrent, QPalette::Light},                // 20 button highlight
    {true, kCurrent, QPalette::Shadow},               // 21 3D dark shadow
    {true, kCurrent, QPalette::Midlight},             // 22 3D light
    {true, kCurrent, QPalette::ToolTipText},          // 23 info text
    {true, kCurrent, QPalette::ToolTipBase},          // 24 info background
    {false, kCurrent, QPalette::NoRole},              // 25 unused
    {true, kCurrent, QPalette::Link},                 // 26 hot light
    {true, kCurrent, QPalette::Highlight},            // 27 gradient active caption
    {true, kCurrent, QPalette::Mid},                  // 28 gradient inactive caption
    {true, kCurrent, QPalette::Highlight},            // 29 menu highlight
    {true, kCurrent, QPalette::Window},               // 30 menu bar
}};

} // namespace

bool systemColourSlot(int index, SystemColourSlot& slot)
{
    if (index < 0 || index >= int(kSystemColours.size()) || !kSystemColours[std::size_t(index)].used)
        return false;
    const Entry& e = kSystemColours[std::size_t(index)];
    slot = {e.group, e.role};
    return true;
}

QColor resolveColour(TColor c, const QPalette& palette)
{
    if (isSystemColour(c)) {
        SystemColourSlot slot{};
        if (!systemColourSlot(int(c & 0xFF), slot))
            return QColor(0, 0, 0);
        QColor q = palette.color(slot.group, slot.role);
        q.setAlpha(255);
        return q;
    }
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

TColor toTColor(const QColor& c) { return rgbColour(c.red(), c.green(), c.blue()); }

} // namespace korvane
