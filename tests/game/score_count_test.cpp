// Recorded deals (tests/data/deals/*.deals) counted and compared with their
// expected scores, totals, column lines and texts. The format is described in
// tests/data/deals/README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/deal_count.h"
#include "score_recorded_deals.h"

using namespace korvane;

namespace {

// The piles must be those of a real deal: eight tricks of four cards, each card once.
void checkPiles(const RecordedDeal& d)
{
    // One set serves both piles, so a card found in both camps is caught as well as one repeated
    // within a pile.
    std::set<int> seen;
    int count = 0;
    for (const auto* pile : {&d.tricksNous, &d.tricksEux})
        for (const auto& trick : *pile) {
            EXPECT_EQ(trick.size(), 4u) << "a trick of " << trick.size() << " cards";
            for (int c : trick) {
                ++count;
                EXPECT_TRUE(seen.insert(c).second) << "card " << c << " twice";
            }
        }
    // The totals catch what the checks above can't: a missing trick. One pile may be empty, when
    // the other side took all eight.
    EXPECT_EQ(count, 32);
    EXPECT_EQ(seen.size(), 32u);
}

// The parameter is an index into recordedDeals(), because a chained block needs the blocks before
// it.
class RecordedDealTest : public ::testing::TestWithParam<std::size_t> {};

TEST(RecordedDeals, AreFound)
{
    // A plain test, so it runs and fails even when no deal was loaded and the suite below is
    // empty.
    ASSERT_NE(std::getenv("KORVANE_TEST_DATA"), nullptr);
    EXPECT_GE(recordedDeals().size(), 1u) << "no *.deals file under $KORVANE_TEST_DATA/deals";
    std::set<std::string> names;
    for (const auto& d : recordedDeals())
        EXPECT_TRUE(names.insert(d.name).second) << "two blocks named " << d.name;
}

TEST_P(RecordedDealTest, CountsAsRecorded)
{
    const auto& deals = recordedDeals();
    const std::size_t index = GetParam();
    const RecordedDeal& d = deals[index];
    SCOPED_TRACE(d.file + ":" + std::to_string(d.line) + " [" + d.name + "]");
    for (const auto& e : d.errors)
        ADD_FAILURE() << e;
    // The reading errors are all reported before the stop, and a half-read block is not counted.
    ASSERT_TRUE(d.errors.empty());
    checkPiles(d);

    DealCountInput in = d.in;
    fillPile(in.wonCardsNous, d.tricksNous);
    fillPile(in.wonCardsEux, d.tricksEux);

    // A chained block starts where the block above left the game.
    if (d.chain) {
        // A chain needs a block above it in the same file; the very first block has none, and
        // index - 1 would wrap.
        ASSERT_GT(index, 0u);
        ASSERT_EQ(deals[index - 1].file, d.file) << "a chain starts in its own file";
        // Replay the chain from its start.
        std::vector<std::size_t> chain{index - 1};
        // Walks up to the first block without chain, which states its own starting totals. For a
        // block A followed by chained B and C, testing C collects B, A, and the loop below replays
        // A, B.
        while (deals[chain.back()].chain && chain.back() > 0)
            chain.push_back(chain.back() - 1);
        DealCountResult r;
        bool first = true;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            DealCountInput step = deals[*it].in;
            fillPile(step.wonCardsNous, deals[*it].tricksNous);
            fillPile(step.wonCardsEux, deals[*it].tricksEux);
            // From the second step on, these four values replace what the block itself states; the
            // rest, such as trump, taker and options, stays the block's own.
            if (!first) {
                step.totalnous = r.totalnous;
                step.totaleux = r.totaleux;
                step.litigeenattente = r.litigeenattente;
                step.numerodonne = r.numerodonne;
            }
            r = countDeal(step);
            first = false;
        }
        in.totalnous = r.totalnous;
        in.totaleux = r.totaleux;
        in.litigeenattente = r.litigeenattente;
        in.numerodonne = r.numerodonne;
    }

    const DealCountResult r = countDeal(in);
    const auto& ex = d.expect;
    // A key the block doesn't give is skipped. The ASSERT leaves only this lambda, so the checks
    // after the call still run.
    auto ints = [&](const char* key, int a, int b) {
        auto it = ex.find(key);
        if (it == ex.end())
            return;
        ASSERT_EQ(it->second.size(), 2u) << key;
        EXPECT_EQ(std::to_string(a) + " " + std::to_string(b), it->second[0] + " " + it->second[1]) << key;
    };
    auto texts = [&](const char* key, std::vector<std::string> actual) {
        auto it = ex.find(key);
        if (it == ex.end())
            return;
        EXPECT_EQ(actual, it->second) << key;
    };
    // Unlike the two above, a missing key is still checked, against the fallback; a key without a
    // value gives an empty text.
    auto single = [&](const char* key, const std::string& fallback) {
        auto it = ex.find(key);
        if (it == ex.end())
            return fallback;
        return it->second.empty() ? std::string() : it->second[0];
    };

    // Without this, a block lacking these keys could pass with its scores unchecked, since ints
    // and texts skip what is absent.
    for (const char* required : {"deal", "totals", "result"})
        EXPECT_TRUE(ex.count(required)) << "block without 'expect " << required << "'";

    ints("deal", r.nous, r.eux);
    ints("totals", r.totalnous, r.totaleux);
    texts("lines", {r.lineNous, r.lineEux});
    texts("result", {r.result});
    texts("labels", {r.Label3, r.Label4, r.Label5, r.Label6, r.Label7});
    texts("edits", {r.editNous, r.editEux});

    // The column lines always agree with the scores, whatever the block states.
    EXPECT_EQ(r.lineNous, "+" + std::to_string(r.nous) + " = " + std::to_string(r.totalnous));
    EXPECT_EQ(r.lineEux, "+" + std::to_string(r.eux) + " = " + std::to_string(r.totaleux));
    EXPECT_EQ(r.totalnous - in.totalnous, r.nous);
    EXPECT_EQ(r.totaleux - in.totaleux, r.eux);

    EXPECT_EQ(std::to_string(r.quiprend), single("taker", std::to_string(in.quiprend))) << "taker";
    // A block silent on these outcomes states that they didn't happen: nothing pending, no end, no
    // winner, no archive line.
    EXPECT_EQ(r.litigeenattente ? "1" : "0", single("pending", "0")) << "pending";
    EXPECT_EQ(r.findepartie ? "1" : "0", single("end", "0")) << "end";
    const std::string won = r.gameWonNous ? (r.gameWonEux ? "both" : "nous") : (r.gameWonEux ? "eux" : "none");
    EXPECT_EQ(won, single("gagne", "none")) << "gagne";
    const std::string archived = r.archive ? archiveLine(in.names[1], d.date, r.totalnous, r.totaleux, in.CheckBox13,
                                                         in.pointspartie, in.level2, in.level4)
                                           : std::string("none");
    EXPECT_EQ(archived, single("archive", "none")) << "archive";
    EXPECT_EQ(r.numerodonne, in.numerodonne + 1);
}

// GoogleTest takes only letters, digits and underscores here: "a 80-80" becomes a_80_80. Names
// that differ only in punctuation would clash.
std::string caseName(const ::testing::TestParamInfo<std::size_t>& info)
{
    const auto& deals = recordedDeals();
    std::string n = info.param < deals.size() ? deals[info.param].name : "none";
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

std::vector<std::size_t> caseIndices()
{
    std::vector<std::size_t> v(recordedDeals().size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = i;
    return v;
}

// The list is built when GoogleTest registers the tests, so the files are read before any test
// runs.
INSTANTIATE_TEST_SUITE_P(Deals, RecordedDealTest, ::testing::ValuesIn(caseIndices()), caseName);
// With no deals the list is empty; this leaves the failure to AreFound, which says why.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordedDealTest);

} // namespace
