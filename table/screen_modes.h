#pragma once
// Screen modes of the main window: the fixed list of table sizes, the choice
// of one by the screen's aspect ratio, and the display switch for full screen.

#include "platform/display_modes.h"
#include "platform/settings_store.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korvane {

struct ModeVideo {
    int hauteur = 0;
    int largeur = 0;
    QString format;     // aspect ratio as shown in the button bar
    QString resolution; // size as named in the failure message
};

class ScreenModes {
public:
    explicit ScreenModes(DisplayModes& display) : display_(display) {}

    bool pleinecran = false;
    std::array<ModeVideo, 7> modesvideo{};
    std::uint8_t modevideochoisi = 0;

    // pleinecran := "fullscreen" of "Options", False when missing.
    void ChargeIniModeVideoUniquement(SettingsStore& store);
    // Fills modesvideo and chooses the entry by the screen's exact ratio.
    void Init_ModeVideo();
    // True when the display was switched to width x height (or needs no
    // switch); False when it offers no such mode at its current refresh rate,
    // or cannot switch and is smaller than width x height.
    bool changeaffichage(int width, int height);
    // Back to the desktop's mode, the one it had before this run, or an
    // earlier one killed while switched, switched it.
    void restaureaffichage();

    const ModeVideo& chosen() const { return modesvideo[modevideochoisi]; }
    // The message shown when changeaffichage refuses the chosen entry.
    static QString failureMessage(const ModeVideo& e);

    // The entry for a screen of w x h pixels (0 when no ratio matches).
    static std::uint8_t entryForScreen(int w, int h);
    static std::array<ModeVideo, 7> table();

private:
    DisplayModes& display_;
};

} // namespace korvane
