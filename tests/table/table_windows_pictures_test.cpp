// Every secondary window of the program, built as the program builds them, at its
// client size, and saved as a picture under the test output folder to be looked at.
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cards/random_source.h"
#include "controls/grad_btn.h"
#include "windows/spin_edit.h"
#include "windows/bid_windows.h"
#include "windows/options_window.h"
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

namespace korvane {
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

// Where a control shows in its window's picture: the pixels that change when it is hidden.
QRect drawnBy(ModalForm& form, QWidget* control)
{
    form.show();
    const QImage with = form.grab().toImage();
    control->hide();
    const QImage without = form.grab().toImage();
    control->show();
    form.hide();
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(WindowsPictures, EachWindowAtItsSizeWithItsControlsInPlace)
{
    ScriptedModalRunner modal;
    ManualClock clock;
    StdRandomSource random(7);
    RecordingSoundPlayer sound;
    MemorySettingsStore store;
    FakeDisplayModes display(QSize(1440, 900), DisplayMode{1440, 900, 60, 24}, {});
    FakeConnectionProbe probe;
    KorvaneProgram program(recordingServices(modal, clock, random, sound, store, display, probe));
    for (QTimer* t : {program.Form1->Timer_deplacecarte, program.Form1->TimerDemarrage, program.Form1->TimerFindeLogo,
                      program.Form1->Timer_netdetection})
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

    // Each control where the window's definition puts it, in client coordinates (the
    // options window's: on its panel). Box: an opaque control covers exactly its
    // rectangle. Inside: what it draws lies in its rectangle, from its left edge on.
    // Text: a label sized to its text starts at its left and top.
    enum Kind { Box, Inside, Text };
    struct Place {
        ModalForm* form;
        QWidget* control;
        Kind kind;
        QRect place; // Text: only left and top
    };
    TForm4& f4 = *program.Form4;
    TForm7& f7 = *program.Form7;
    TForm8& f8 = *program.Form8;
    TForm3& f3 = *program.Form3;
    TForm6& f6 = *program.Form6;
    const Place places[] = {
        {&f4, f4.Label1, Text, QRect(9, 6, 0, 0)},
        {&f4, f4.GradBtn1, Box, QRect(15, 38, 110, 50)},
        {&f4, f4.GradBtn2, Box, QRect(300, 38, 116, 51)},
        {&f7, f7.Label1, Text, QRect(75, 6, 0, 0)},
        {&f7, f7.Label2, Text, QRect(100, 31, 0, 0)},
        {&f7, f7.BitBtn1, Box, QRect(35, 63, 76, 69)},
        {&f7, f7.BitBtn2, Box, QRect(118, 62, 70, 70)},
        {&f7, f7.BitBtn4, Box, QRect(277, 65, 75, 70)}, // BitBtn3, the turned suit's, is hidden
        {&f7, f7.GradBtn1, Box, QRect(106, 142, 162, 47)},
        {&f8, f8.vlmscroll1, Text, QRect(0, 12, 0, 0)},
        {&f8, f8.Vlmscroll2, Text, QRect(12, 72, 0, 0)},
        {&f8, f8.panel4, Box, QRect(68, 111, 89, 80)},
        {&f8, f8.GradBtn1, Box, QRect(38, 209, 153, 43)},
        {&f3, f3.Label1, Text, QRect(8, 12, 0, 0)},
        {&f3, f3.GradBtn1, Box, QRect(146, 57, 163, 41)},
        {&f6, f6.CheckBox4, Inside, QRect(8, 20, 227, 26)},
        {&f6, f6.CheckBox14, Inside, QRect(8, 72, 449, 22)},
        {&f6, f6.Joueur1_Nom, Box, QRect(6, 109, 120, 32)},
        {&f6, f6.Panel1, Inside, QRect(6, 146, 711, 36)},
        {&f6, f6.Panel3, Inside, QRect(6, 186, 711, 36)},
        {&f6, f6.Panel4, Inside, QRect(6, 225, 711, 35)},
        {&f6, f6.CheckBox1, Inside, QRect(8, 274, 218, 26)},
        {&f6, f6.CheckBox3, Inside, QRect(8, 302, 218, 24)},
        {&f6, f6.CheckBox5, Inside, QRect(8, 328, 252, 23)},
        {&f6, f6.CheckBox6, Inside, QRect(8, 352, 218, 25)},
        {&f6, f6.CheckBox9, Inside, QRect(8, 378, 218, 25)},
        {&f6, f6.melangecheck, Inside, QRect(8, 405, 218, 26)},
        {&f6, f6.Belotecheck, Inside, QRect(8, 432, 218, 26)},
        {&f6, f6.CheckBox12, Inside, QRect(8, 488, 218, 26)},
        {&f6, f6.CheckBox11, Inside, QRect(8, 515, 218, 27)},
        {&f6, f6.Label1, Inside, QRect(286, 274, 271, 32)},
        {&f6, f6.SpinEdit1, Inside, QRect(555, 272, 160, 35)},
        {&f6, f6.CheckBox13, Inside, QRect(557, 317, 178, 26)},
        {&f6, f6.Label2, Inside, QRect(286, 366, 271, 32)},
        {&f6, f6.Valeurprise, Inside, QRect(552, 366, 183, 32)},
        {&f6, f6.Label4, Text, QRect(480, 406, 0, 0)},
        {&f6, f6.Label7, Text, QRect(654, 405, 0, 0)},
        {&f6, f6.CheckBox10, Inside, QRect(283, 455, 502, 27)},
        {&f6, f6.GradBtn1, Box, QRect(638, 505, 169, 50)},
    };
    const QPoint client(2, 2); // inside the 2-pixel border; the options window's panel
    for (const Place& p : places) {
        const QRect drawn = drawnBy(*p.form, p.control).translated(-client);
        const std::string name = (p.form->objectName() + '.' + p.control->objectName()).toStdString();
        ASSERT_FALSE(drawn.isEmpty()) << name << " draws nothing";
        switch (p.kind) {
        case Box: EXPECT_EQ(drawn, p.place) << name; break;
        case Inside:
            EXPECT_TRUE(p.place.contains(drawn)) << name << " draws at " << drawn.x() << "," << drawn.y() << " "
                                                 << drawn.width() << "x" << drawn.height();
            EXPECT_LE(drawn.left() - p.place.left(), 3) << name;
            break;
        case Text:
            // The first letter's ink: within the blank before it and the font's leading.
            EXPECT_GE(drawn.left(), p.place.left()) << name;
            EXPECT_LT(drawn.left(), p.place.left() + 8) << name;
            EXPECT_GE(drawn.top(), p.place.top()) << name;
            EXPECT_LT(drawn.top(), p.place.top() + 12) << name;
            break;
        }
    }
    EXPECT_EQ(program.Form4->Label1->text(), QStringLiteral("Voulez vous prendre le valet de coeur ?"));
    EXPECT_EQ(program.Form8->vlmscroll1->text(), QStringLiteral("J-DROITE à pris"));
}

} // namespace
} // namespace korvane
