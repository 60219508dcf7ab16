// Every caption of every window fits its control: the captions of the
// gradient buttons, push buttons, check boxes and radio buttons, and the
// text of every label, measured with the fonts the install script installs.
// The same windows also show their textured panels' raised edge.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/random_source.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "windows/bid_windows.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/about_window.h"
#include "table/korvane_program.h"
#include "table/main_window.h"
#include "table/notes_window.h"

namespace korvane {
namespace {

// The text as drawn: a single '&' marks an accelerator and is not shown.
QString shownText(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        out.append(caption[i]);
    }
    return out;
}

struct Fit {
    std::string where;
    std::string text;
    std::string font;
    int needed = 0;    // pixels the caption takes, margins included
    int available = 0; // pixels the control gives it
    bool fontInstalled = true;
    bool insideParent = true; // the control lies wholly inside what holds it
};

std::string fontName(const QFont& f)
{
    return QString(QStringLiteral("%1 %2px%3"))
        .arg(f.family())
        .arg(f.pixelSize())
        .arg(f.bold() ? QStringLiteral(" bold") : QString())
        .toStdString();
}

// A gradient button draws its caption centred inside its frame; released
// and pressed (one pixel right) it must stay a pixel clear of the frame on
// both sides, and its raised or inset layers take one pixel more each side.
Fit gradButtonFit(const TGradBtn& b)
{
    const QFontMetrics fm(b.font());
    const int layers = b.TextStyle() == tsNormal && b.isEnabled() ? 0 : 1;
    Fit f;
    f.text = shownText(b.Caption()).toStdString();
    f.font = fontName(b.font());
    f.needed = fm.horizontalAdvance(shownText(b.Caption())) + 2 * layers + 1;
    f.available = b.width() - 2 * (std::max(b.BtnFrameSize(), 0) + 1);
    return f;
}

// Check boxes, radio buttons and push buttons: the style's contents
// rectangle (right of the indicator, inside the bevel) holds the text.
Fit abstractButtonFit(const QAbstractButton& b)
{
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&b))
        contents = QStyle::SE_RadioButtonContents;
    const QRect r = b.style()->subElementRect(contents, &opt, &b);
    const QFontMetrics fm(b.font());
    Fit f;
    f.text = shownText(b.text()).toStdString();
    f.font = fontName(b.font());
    f.needed = fm.horizontalAdvance(shownText(b.text()));
    if (!b.icon().isNull())
        f.needed += b.iconSize().width() + (b.text().isEmpty() ? 0 : 4);
    f.available = r.width();
    return f;
}

Fit labelFit(const QLabel& l)
{
    const QFontMetrics fm(l.font());
    const QString text = l.text();
    Fit f;
    f.text = text.toStdString();
    f.font = fontName(l.font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    f.needed = widest;
    const int indent = l.indent() < 0 ? 0 : l.indent();
    f.available = l.contentsRect().width() - 2 * l.margin() - indent;
    return f;
}

class CaptionFit : public ::testing::Test {
protected:
    CaptionFit()
        : random(7), display(QSize(1440, 900), DisplayMode{1440, 900, 60, 24}, {}),
          program(ProgramServices{modal, clock, random, sound, store, display, probe,
                                  [](QWidget*) -> std::unique_ptr<BrowserPane> {
                                      return std::make_unique<RecordingBrowserPane>();
                                  },
                                  QString()},
                  TablePictures::plain())
    {}

    std::vector<QWidget*> windows() const
    {
        return {program.Form1.get(), program.Form2, program.Form3, program.Form4, program.Form5,
                program.Form6,       program.Form7, program.Form8, program.Form10};
    }

    // Every caption of a window with what it needs and what it gets, as the
    // window is drawn: some labels are sized when their window is first seen.
    static std::vector<Fit> captionsOf(QWidget* window)
    {
        QImage drawn(window->size(), QImage::Format_RGB32);
        window->render(&drawn);
        std::vector<Fit> fits;
        const std::string name = window->objectName().toStdString();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // The other windows are children of the main window; controls
            // hidden for good (the options never shown) are not seen.
            if (w->window() != window || w->isHidden())
                continue;
            Fit f;
            if (auto* g = qobject_cast<TGradBtn*>(w)) {
                if (g->Caption().isEmpty())
                    continue;
                f = gradButtonFit(*g);
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (b->text().isEmpty())
                    continue;
                f = abstractButtonFit(*b);
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->text().isEmpty() || l->wordWrap())
                    continue;
                f = labelFit(*l);
            } else {
                continue;
            }
            f.where = name + "/" + w->objectName().toStdString();
            // The family asked for is really there: no silent fallback.
            f.fontInstalled = QFontInfo(w->font()).family() == w->font().family();
            // A label sized to its text still has to lie inside its holder.
            f.insideParent = w->parentWidget()->rect().contains(w->geometry());
            fits.push_back(f);
        }
        return fits;
    }

    ScriptedModalRunner modal;
    ManualClock clock{1000};
    StdRandomSource random;
    RecordingSoundPlayer sound;
    FakeDisplayModes display;
    MemorySettingsStore store;
    FakeConnectionProbe probe{false};
    KorvaneProgram program;
};

TEST_F(CaptionFit, EveryCaptionOfEveryWindowFitsItsControl)
{
    int checked = 0;
    for (QWidget* window : windows()) {
        ASSERT_NE(window, nullptr);
        for (const Fit& f : captionsOf(window)) {
            ++checked;
            EXPECT_TRUE(f.fontInstalled) << f.where << ": " << f.font << " is not installed";
            EXPECT_LE(f.needed, f.available) << f.where << " \"" << f.text << "\" in " << f.font;
            EXPECT_TRUE(f.insideParent) << f.where << " \"" << f.text << "\" runs out of its holder";
        }
    }
    EXPECT_GT(checked, 40) << "the walk reached the windows' controls";
}

// The texts the windows write when they are shown: the question for every
// turned card, the trump line for every suit, the about window's version.
TEST_F(CaptionFit, TextsWrittenAtShowingFit)
{
    for (int card = 1; card <= 32; ++card) {
        program.cards.deck[21] = static_cast<Card>(card);
        program.Form4->FormShow();
        const Fit f = labelFit(*program.Form4->Label1);
        EXPECT_LE(f.needed, f.available) << "\"" << f.text << "\" in " << f.font;
    }
    program.state.quiprend = 0; // no name line
    for (int suit = 1; suit <= 4; ++suit) {
        program.cards.trump = static_cast<Card>(8 * (suit - 1) + 1);
        program.Form8->FormShow();
        const Fit f = labelFit(*program.Form8->Vlmscroll2);
        EXPECT_LE(f.needed, f.available) << "\"" << f.text << "\" in " << f.font;
        EXPECT_FALSE(f.text.empty());
    }
    program.Form2->FormShow();
    QLabel* version = program.Form2->Label1;
    EXPECT_EQ(version->text(), QStringLiteral("KORVANE Version 2.41"));
    EXPECT_TRUE(program.Form2->rect().contains(version->geometry()))
        << version->geometry().right() << " beyond " << program.Form2->width();
}

// The textured panels of the options window, the score sheet and the trump
// panel keep their raised edge: the texture control lies inside it.
using WindowLayout = CaptionFit;
TEST_F(WindowLayout, TextureControlsLieInsideTheirPanelsEdge)
{
    struct Case {
        const char* where;
        QWidget* panel;
        QWidget* texture;
        QRect panelPlace, texturePlace;
    };
    const Case cases[] = {
        {"options", program.Form6->vlmPanel1, program.Form6->vlmTexture1, {2, 2, 820, 567}, {1, 1, 818, 565}},
        {"score sheet", program.Form5->vlmPanel1, program.Form5->vlmTexture1, {2, 2, 626, 464}, {1, 1, 624, 462}},
        {"trump panel", program.Form1->panelAtout, program.Form1->vlmTexture2, {0, 0, 70, 150}, {1, 1, 68, 148}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(qobject_cast<TvlmPanel*>(c.panel), nullptr) << c.where << " is a textured panel";
        EXPECT_EQ(c.panel->geometry(), c.panelPlace) << c.where;
        EXPECT_EQ(c.texture->parentWidget(), c.panel) << c.where;
        EXPECT_EQ(c.texture->geometry(), c.texturePlace) << c.where;
    }
}

} // namespace
} // namespace korvane
