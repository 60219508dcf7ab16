// Every secondary window of the program, built as the program builds them, at its
// client size, and saved as a picture under the test output folder to be looked at.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cards/random_source.h"
#include "game/bid_windows.h"
#include "game/options_window.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/korvane_program.h"
#include "table/main_window.h"
#include "program_fixture.h"

namespace korvane::table {
namespace {

QImage shot(ModalForm& form, const std::function<void()>& before = {})
{
    if (before)
        before();
    form.FormShow();
    form.show();
    const QImage image = form.grab().toImage();
    form.hide();
    const QString dir = qEnvironmentVariable("KORVANE_TEST_OUTPUT", QDir::tempPath());
    image.save(dir + QStringLiteral("/window_") + form.objectName() + QStringLiteral(".png"));
    return image;
}

TEST(WindowsPictures, EachWindowAtItsSize)
{
    ScriptedModalRunner modal;
    ManualClock clock;
    StdRandomSource random(7);
    RecordingSoundPlayer sound;
    MemorySettingsStore store;
    FakeDisplayModes display(QSize(1440, 900), DisplayMode{1440, 900, 60, 24}, {});
    FakeConnectionProbe probe;
    KorvaneProgram program(recordingServices(modal, clock, random, sound, store, display, probe));
    for (QTimer* t : {program.Form1->Timer_deplacecarte, program.Form1->TimerDemarrage,
                      program.Form1->TimerFindeLogo, program.Form1->Timer_netdetection})
        t->stop();

    // The bid and notice windows have no title bar and a 2-pixel border around their
    // client area; the options window has no border at all.
    const QSize border(4, 4);
    struct Case {
        ModalForm* form;
        QSize outer;
        std::function<void()> before;
    };
    const Case cases[] = {
        {program.Form4, QSize(429, 97) + border, [&] { program.cards.deck[21] = 5; }},
        {program.Form7, QSize(406, 195) + border, [&] { program.Form7->BitBtn3->setVisible(false); }},
        {program.Form8, QSize(229, 266) + border,
         [&] {
             program.state.quiprend = 2;
             program.cards.trump = 10;
         }},
        {program.Form3, QSize(449, 120) + border,
         [&] { program.Form3->Label1->setText(QStringLiteral("Personne n'a pris, poursuite du jeu.")); }},
        {program.Form6, QSize(830, 572), {}},
    };
    for (const Case& c : cases) {
        const QImage image = shot(*c.form, c.before);
        EXPECT_EQ(image.size(), c.outer) << c.form->objectName().toStdString();
        // Not a blank window: the texture, labels and buttons give many colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 50) << c.form->objectName().toStdString();
    }
    EXPECT_EQ(program.Form4->Label1->text(), QStringLiteral("Voulez vous prendre le valet de coeur ?"));
    EXPECT_EQ(program.Form8->vlmscroll1->text(), QStringLiteral("J-DROITE à pris"));
}

} // namespace
} // namespace korvane::table
