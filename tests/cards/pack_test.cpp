#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cards/cards.h"

using namespace korvane;

namespace {

void setHand(CardModel& m, int seat, std::vector<int> cards)
{
    for (int k = 1; k <= 8; ++k)
        m.hands[seat][k] = static_cast<Card>(k <= static_cast<int>(cards.size()) ? cards[k - 1] : 0);
}

std::vector<int> hand(const CardModel& m, int seat)
{
    std::vector<int> v;
    for (int k = 1; k <= 8; ++k)
        v.push_back(m.hands[seat][k]);
    return v;
}

std::vector<int> deckOf(const CardModel& m) { return std::vector<int>(m.deck.begin(), m.deck.end()); }

// Answers random(n) from a list, then 0; counts the draws.
class ListedRandom : public RandomSource {
public:
    explicit ListedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
    int random(int n) override
    {
        ++draws;
        lastN = n;
        return next_ < answers_.size() ? answers_[next_++] : 0;
    }
    void randomize() override {}
    int draws = 0;
    int lastN = 0;

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
};

} // namespace

TEST(Pack, ShuffleKeepsEveryCardOnceAndFixedSeedRepeats)
{
    for (std::uint32_t seed : {1u, 42u, 2026u}) {
        CardModel a, b;
        StdRandomSource ra(seed), rb(seed);
        a.resetDeck();
        a.shuffleDeck(ra);
        b.resetDeck();
        b.shuffleDeck(rb);
        auto d = deckOf(a);
        EXPECT_EQ(d, deckOf(b)) << "same seed, same pack";
        std::sort(d.begin(), d.end());
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(d[static_cast<std::size_t>(i)], i + 1);
        std::vector<int> identity(32);
        for (int i = 0; i < 32; ++i)
            identity[static_cast<std::size_t>(i)] = i + 1;
        EXPECT_NE(deckOf(a), identity) << "the shuffle moved something";
    }
}

// 32 exchanges of two drawn places: the first 31 draw place 1 twice and change
// nothing, the 32nd swaps places 1 and 32.
TEST(Pack, ShuffleMakesThirtyTwoExchangesOfTwoDrawnPlaces)
{
    std::vector<int> answers(64, 0);
    answers[63] = 31;
    ListedRandom rng(answers);
    CardModel m;
    m.resetDeck();
    m.shuffleDeck(rng);
    EXPECT_EQ(rng.draws, 64);
    EXPECT_EQ(rng.lastN, 32);
    std::vector<int> expected(32);
    for (int i = 0; i < 32; ++i)
        expected[static_cast<std::size_t>(i)] = i + 1;
    std::swap(expected[0], expected[31]);
    EXPECT_EQ(deckOf(m), expected);

    // Places 3 and 5, then 5 and 7: 1 2 5 4 7 6 3 8 ...
    ListedRandom two({2, 4, 4, 6});
    m.resetDeck();
    m.shuffleDeck(two);
    const std::vector<int> start(m.deck.begin(), m.deck.begin() + 8);
    EXPECT_EQ(start, (std::vector<int>{1, 2, 5, 4, 7, 6, 3, 8}));
}

TEST(Pack, ClearOperations)
{
    CardModel m;
    m.resetDeck();
    for (int s = 1; s <= 4; ++s)
        setHand(m, s, {1, 2, 3, 4, 5, 6, 7, 8});
    m.trick[1] = 5;
    m.lastTrick[1] = 6;
    m.wonCardsNous[3] = 7;
    m.wonCardsEux[32] = 8;
    m.clearDeck();
    m.clearHands();
    m.clearTrick();
    m.clearWonPiles();
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(m.deck[i], 0);
        EXPECT_EQ(m.wonCardsNous[i], 0);
        EXPECT_EQ(m.wonCardsEux[i], 0);
    }
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(hand(m, s), std::vector<int>(8, 0));
    EXPECT_EQ(m.trick[1], 0);
    EXPECT_EQ(m.lastTrick[1], 6) << "the previous trick is left alone";
}

TEST(Trick, WinnerPosition)
{
    struct Case {
        std::vector<int> trick;
        int trump;
        int winner;
    };
    const Case cases[] = {
        {{9, 16, 12, 10}, 1, 2},  // As of the led suit, coeur trumps not played
        {{9, 5, 16, 3}, 1, 2},    // Valet of trump above Neuf of trump
        {{9, 5, 16, 3}, 20, 3},   // pique trumps: the As of the led suit wins
        {{19, 8, 32, 17}, 20, 1}, // trump led: Neuf above Sept; plain cards never win
        {{17, 8, 0, 0}, 20, 1},   // partial trick
        {{0, 0, 0, 0}, 1, 1},     // empty trick
        {{24, 0, 0, 0}, 0, 1},    // only the led card
        {{10, 32, 31, 12}, 0, 4}, // no trump: only the led suit counts
    };
    for (const auto& c : cases) {
        CardModel m;
        m.trump = c.trump;
        for (int i = 1; i <= 4; ++i)
            m.trick[i] = static_cast<Card>(c.trick[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(m.trickWinnerPosition(), c.winner) << c.trick[0] << " trump " << c.trump;
    }
}

TEST(Trick, CardsInTrick)
{
    struct Case {
        std::vector<int> trick;
        int n;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 0}, {{1, 2, 3, 0}, 3}, {{1, 2, 3, 4}, 4}, {{1, 0, 3, 0}, 1}};
    for (const auto& c : cases) {
        CardModel m;
        for (int i = 1; i <= 4; ++i)
            m.trick[i] = static_cast<Card>(c.trick[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(m.cardsInTrick(), c.n);
    }
}

TEST(SortHands, BothPasses)
{
    struct Case {
        std::vector<int> in;
        int trump;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{12, 3, 25, 7, 1}, 0, {1, 3, 7, 12, 25, 0, 0, 0}},
        {{23, 8, 21, 2, 19, 14, 31, 17}, 20, {2, 8, 14, 31, 17, 23, 19, 21}},
        {{5, 0, 3}, 0, {5, 0, 3, 0, 0, 0, 0, 0}}, // nothing crosses an empty slot
        {{5, 0, 3}, 1, {0, 0, 0, 0, 0, 0, 3, 5}}, // trumps cross empty slots
        {{26, 0, 10, 4}, 0, {26, 0, 4, 10, 0, 0, 0, 0}},
        {{9, 1, 17, 2}, 1, {9, 17, 0, 0, 0, 0, 1, 2}}, // plain order kept, trumps right
    };
    // Each case in all four hands: no seat is left unsorted.
    for (const auto& c : cases) {
        CardModel m;
        m.trump = c.trump;
        for (int seat = 1; seat <= 4; ++seat)
            setHand(m, seat, c.in);
        m.sortHands();
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(hand(m, seat), c.out) << "seat " << seat << " trump " << c.trump;
    }
}
