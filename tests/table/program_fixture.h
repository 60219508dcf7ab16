#pragma once
// The whole program on test doubles: its services with a recording help pane,
// and its main window held still for a test that drives every tick itself.
#include <QTimer>
#include <QWidget>

#include <memory>

#include "cards/random_source.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/korvane_program.h"
#include "table/main_window.h"

namespace korvane {

inline ProgramServices recordingServices(ModalRunner& modal, Clock& clock, RandomSource& random, SoundPlayer& sound,
                                         SettingsStore& store, DisplayModes& display, ConnectionProbe& probe)
{
    auto pane = [](QWidget*) -> std::unique_ptr<BrowserPane> { return std::make_unique<RecordingBrowserPane>(); };
    return ProgramServices{modal, clock, random, sound, store, display, probe, pane, QString()};
}

// The main window's timers stopped and its event pump a no-op; the clock
// steps by itself, so that the bubbles' waits end on their own.
inline void holdStill(KorvaneProgram& program, ManualClock& clock)
{
    TForm1& f = *program.Form1;
    for (QTimer* t : {f.Timer_deplacecarte, f.TimerDemarrage, f.TimerFindeLogo, f.Timer_netdetection})
        t->stop();
    f.pump = [] {};
    clock.setAutoStep(5);
}

// The program shown on a 1280 x 1024 screen, its windows in real modal loops
// (offscreen), held still.
struct ShownProgram {
    ShownProgram()
        : display(QSize(1280, 1024), DisplayMode{1280, 1024, 60, 24}, {}),
          program(recordingServices(modal, clock, random, sound, store, display, probe), TablePictures::plain())
    {
        holdStill(program, clock);
        program.Form1->show();
    }

    ExecModalRunner modal;
    ManualClock clock{1000};
    StdRandomSource random{77};
    RecordingSoundPlayer sound;
    FakeDisplayModes display;
    MemorySettingsStore store;
    FakeConnectionProbe probe{false};
    KorvaneProgram program;
};

} // namespace korvane
