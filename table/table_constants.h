#pragma once
// Sizes and timings of the table, in one place.
#include <cstdint>

#include "game/game_state.h"

namespace korvane {

// Card faces in the sheet and on the table.
constexpr int kCardWidth = 106;
constexpr int kCardHeight = 166;
constexpr int kSheetWidth = 848;  // 8 columns
constexpr int kSheetHeight = 664; // 4 rows
constexpr int kHandStep = 60;     // left edges of neighbouring hand slots
constexpr int kTurnedUpHeight = 96;
constexpr int kSmallCardWidth = 56; // hidden view
constexpr int kSmallCardHeight = 116;
constexpr int kSmallCardStep = 30;

// Window layout.
constexpr int kBarHeight = 80;
constexpr int kWindowedWidth = 1024;
constexpr int kWindowedHeight = 768;
constexpr int kCentreY = 194;
constexpr int kHandUnderBar = 30; // lowest pixels of the hand lie under the bar
constexpr int kHandStripWidth = 537;
constexpr int kHandStripHeight = 153;
constexpr int kTableWidth = 1380; // table picture, centred on the window

// Timings in milliseconds.
constexpr int kGlideTickMs = 50;
constexpr int kArrowTickMs = 50;
constexpr int kGlideMs = 1000;
constexpr int kHumanSquash = 66; // the human's card comes to rest 100 high
constexpr std::uint32_t kPassBubbleMs = 800;
constexpr std::uint32_t kTakeBubbleMs = 2500;
constexpr std::uint32_t kTakeBubbleStepMs = 125; // 2500 / 20
constexpr int kStartupMs = 1000;
constexpr int kLogoMs = 3000;
constexpr int kNetPollMs = 1000;

// Trick arrow: the offset falls from 15 by 3 per tick; four pulses per run.
using korvane::kArrowOffset; // the game resets it at each deal
constexpr int kArrowStep = 3;
constexpr int kArrowPulses = 4;

// The grey frame of every card face in the sheet.
constexpr std::uint32_t kCardFrameRgb = 0x808080;

} // namespace korvane
