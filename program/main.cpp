// KORVANE: the program body. Creates every window once, in order, with the
// real services, then runs the message loop until the main window closes.
#include <QApplication>

#include <memory>

#include "cards/random_source.h"
#include "platform/clock.h"
#include "platform/connectivity_module.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/qt_translation.h"
#include "platform/settings_store.h"
#include "platform/sound_module.h"
#include "platform/web_pane_module.h"
#include "table/korvane_program.h"
#include "table/main_window.h"

using namespace korvane;

int main(int argc, char** argv)
{
    prepareWebPaneApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVANE"));
    // No display name: Qt would append it to every window title, and each
    // title bar must read its window's own caption.

    QtFrenchTexts qtTexts;
    ExecModalRunner modal;
    SystemClock clock;
    korvane::StdRandomSource random = korvane::StdRandomSource::fromClock();
    ModuleSoundPlayer sound;
    IniSettingsStore store;
    XRandrDisplayModes display;
    ModuleConnectionProbe probe;

    korvane::KorvaneProgram program(korvane::ProgramServices{
        modal, clock, random, sound, store, display, probe,
        [](QWidget* parent) -> std::unique_ptr<BrowserPane> { return std::make_unique<ModuleBrowserPane>(parent); },
        QString()});
    modal.setMessageParent(program.Form1.get());
    program.Form1->show();
    program.Form1->activateWindow();
    return app.exec();
}
