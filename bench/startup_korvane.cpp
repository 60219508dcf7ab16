// The program's start-up up to the first painted table: the same body as the
// program, stopping at the first paint of the table's paint box.
#include <QApplication>
#include "first_paint.h"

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
    QtFrenchTexts qtTexts;
    ExecModalRunner modal;
    SystemClock clock;
    korvane::StdRandomSource random = korvane::StdRandomSource::fromClock();
    ModuleSoundPlayer sound(QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kSoundModuleFile));
    IniSettingsStore store;
    XRandrDisplayModes display;
    ModuleConnectionProbe probe(QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kNetworkModuleFile));
    // The services are declared before the program, so they are destroyed after it and outlive any
    // use it makes of them.
    korvane::KorvaneProgram program(korvane::ProgramServices{modal, clock, random, sound, store, display, probe,
                                                             [](QWidget* parent) -> std::unique_ptr<BrowserPane> {
                                                                 // Builds a pane only when it is called, so a pane
                                                                 // costs nothing at start-up unless the program asks
                                                                 // for one before the first paint.
                                                                 return std::make_unique<ModuleBrowserPane>(
                                                                     parent, QStringLiteral(KORVANE_BIN_DIR "/")
                                                                                 + QLatin1String(kWebPaneModuleFile));
                                                             },
                                                             QString()});
    ExitOnFirstPaint quit;
    // Installed before show, so that the first paint cannot slip past. It watches the paint box
    // and not the form, whose own paint would otherwise end the measurement.
    program.Form1->PaintBox1->installEventFilter(&quit);
    program.Form1->show();
    // The filter ends the process from inside this loop, so no destructor of the objects above
    // runs after a measured paint.
    return app.exec();
}
