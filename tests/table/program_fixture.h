#pragma once
// The whole program on test doubles: its services with a recording help pane,
// and its main window held still for a test that drives every tick itself.
#include <QTimer>
#include <QWidget>

#include <memory>

#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "table/korvane_program.h"
#include "table/main_window.h"

namespace korvane {

inline ProgramServices recordingServices(ModalRunner& modal, Clock& clock, RandomSource& random, SoundPlayer& sound,
                                         SettingsStore& store, DisplayModes& display, ConnectionProbe& probe)
{
    return ProgramServices{
        modal,    clock,
        random,   sound,
        store,    display,
        probe,    [](QWidget*) -> std::unique_ptr<BrowserPane> {
                               return std::make_unique<RecordingBrowserPane>(); },
        QString()};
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

} // namespace korvane
