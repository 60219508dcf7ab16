/*
 * Carries out the button-bar commands by handing each one to a window whose pointer is set from
 * outside; a command whose window is still null does nothing. Modal windows run through the
 * ModalRunner, and only the options window writes back, into GameState.
 */
#include "table/commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QWidget>

#include "cards/random_source.h"
#include "game/game_state.h"
#include "windows/options_window.h"
#include "platform/modal.h"
#include "table/about_window.h"
#include "table/notes_window.h"
#include "table/settings_io.h"

namespace korvane {

namespace {
constexpr int kBidWindowLeft = 410;
constexpr int kBidWindowTop = 290;
} // namespace

Commands::Commands(ModalRunner& runner, GameState& state, SettingsStore& store, RandomSource& random)
    : beep([] { QApplication::beep(); }), runner_(runner), state_(state), store_(store), random_(random)
{}

void Commands::Quitter1Click()
{
    if (Form1)
        Form1->close();
}

int Commands::Configurer1Click()
{
    if (!Form6)
        return 0;
    // The window's close handler sets the "Conseil" button whatever closed it.
    const int result = runner_.showModal(*Form6);
    // Any other result leaves both flags as they were.
    if (result == 1) {
        state_.melangechaquedonne = Form6->CheckBox1->isChecked();
        state_.sonactif = Form6->CheckBox4->isChecked();
    }
    return result;
}

void Commands::Button1Click()
{
    if (Form5)
        runner_.showModal(*Form5);
}

void Commands::GradBtn7Click()
{
    if (Form2)
        runner_.showModal(*Form2);
}

void Commands::Informations1Click()
{
    if (Form10)
        runner_.showModal(*Form10);
}

void Commands::TimerDemarrageTimer()
{
    // Stopping comes first, so that even a repeating timer gives a single tick.
    if (TimerDemarrage)
        TimerDemarrage->stop();
    random_.randomize();
    if (Form4)
        Form4->move(kBidWindowLeft, kBidWindowTop);
}

// The qualified name picks the free function that reads the store; unqualified, the lookup would
// find this member itself.
bool Commands::hiddenViewUnlocked() const { return korvane::hiddenViewUnlocked(store_); }

void Commands::triche()
{
    if (!hiddenViewUnlocked())
        return;
    if (beep)
        beep();
    if (ListBox1)
        ListBox1->setVisible(ListBox1->isHidden());
    if (affichecartesclick)
        affichecartesclick();
}

} // namespace korvane
