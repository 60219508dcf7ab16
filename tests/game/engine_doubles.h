/*
 * Puts a GameFlow together with doubles for what it talks to, so that a whole deal can run without
 * a widget. EngineRig owns the cards, the state, the random source, the table, the bar, the
 * windows, the options and the trace, and hands them to the flow. The flow gets its answers from
 * PlainOptions and ScriptedWindows, which a test sets beforehand, and its output stays in
 * RecordingBar and in the list of windows shown. The flow, the table and the windows are all given
 * the rig's one GameState.
 */
#pragma once
// The game engine with nothing but doubles around it: plain options, a bar
// and modal windows that record what the game asks of them. No widget is made.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "flow_doubles.h"
#include "game/bar_view.h"
#include "game/game_options.h"
#include "game/game_windows.h"
#include "game/trace_list.h"

namespace korvane::test {

struct PlainOptions : GameOptions {
    std::array<QString, 5> names{QString(), QStringLiteral("JOUEUR"), QStringLiteral("J-DROITE"),
                                 QStringLiteral("PARTENAIRE"), QStringLiteral("J-GAUCHE")};
    bool underDealer = false;
    int target = 1000;
    std::array<int, 5> levels{0, 0, 3, 3, 3};
    bool showTrump = false;
    bool atDealer = false;
    int threshold = 75;
    bool announcements = false;

    QString playerName(int seat) const override { return seat >= 1 && seat <= 4 ? names[seat] : QString(); }
    bool startUnderDealer() const override { return underDealer; }
    int pointsTarget() const override { return target; }
    // Seat 1 is the human, so it gives 0 whatever the array holds, as does a seat out of range.
    int level(int seat) const override { return seat >= 2 && seat <= 4 ? levels[seat] : 0; }
    bool showTrumpAtEachTake() const override { return showTrump; }
    bool shuffleAtDealer() const override { return atDealer; }
    int takeThreshold() const override { return threshold; }
    bool announcementsOn() const override { return announcements; }
};

struct RecordingBar : BarView {
    QStringList messages;
    QString advice;
    std::array<QString, 3> points; // by side 1 Nous, 2 Eux
    bool trumpShown = false;
    QString taker;
    int trumpSuit = 0;
    QStringList announcements;

    void showMessageList() override {}
    // Each new line replaces the list, so messages holds at most one line, the latest.
    void setMessage(const QString& line) override { messages = QStringList{line}; }
    void clearMessages() override { messages.clear(); }
    void setAdvice(const QString& line) override
    {
        advice = line;
        setMessage(line);
    }
    void setCardPoints(int side, const QString& text) override { points[side == 2 ? 2 : 1] = text; }
    void hideTrumpPanel() override { trumpShown = false; }
    void showTrumpPanel(const QString& name, int suit) override
    {
        trumpShown = true;
        taker = name;
        trumpSuit = suit;
    }
    void clearAnnouncements() override { announcements.clear(); }
    void addAnnouncement(const QString& line) override { announcements << line; }
};

// Each window is named in `shown` as it opens; the answers are the test's.
struct ScriptedWindows : GameWindows {
    explicit ScriptedWindows(GameState& s) : state(s) {}
    GameState& state;
    QStringList shown;
    std::function<bool()> take = [] { return false; };
    int suit = 0; // the second round's choice, 0 a pass
    std::function<void()> onScoreSheet;

    bool askTake() override
    {
        shown << QStringLiteral("take");
        return take();
    }
    void askSuit(int turnedSuit) override
    {
        shown << QStringLiteral("suit:%1").arg(turnedSuit);
        // The answer goes back through the shared state, not as a return value; a suit left at 0
        // stores a pass.
        state.choixcouleur = static_cast<Byte>(suit);
    }
    void showTrumpTaken() override { shown << QStringLiteral("trump"); }
    int notice(const QString& text) override
    {
        shown << QStringLiteral("notice:") + text;
        return 1;
    }
    void showScoreSheet() override
    {
        shown << QStringLiteral("scores");
        // The hook is empty unless a test sets it, and calling an empty std::function throws.
        if (onScoreSheet)
            onScoreSheet();
    }
    void clearScores() override { shown << QStringLiteral("clearScores"); }
};

struct EngineRig {
    explicit EngineRig(std::uint32_t seed = 1) : rng(seed), table(cards, state), windows(state) { table.flow = &flow; }
    CardModel cards;
    GameState state;
    RecordingRandom rng;
    RecordingTable table;
    RecordingBar bar;
    ScriptedWindows windows;
    PlainOptions options;
    TraceList trace;
    // Declared last, because members are built in declaration order and the flow is given all
    // those above; it is also the first to be destroyed.
    GameFlow flow{cards, state, rng, table, bar, windows, options, trace};
};

} // namespace korvane::test
