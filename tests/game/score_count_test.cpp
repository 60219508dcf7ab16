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

using namespace korvane;

namespace {

struct RecordedDeal {
    std::string file;
    std::string name;
    int line = 0;
    bool chain = false;
    DealCountInput in;
    std::vector<std::vector<int>> tricksNous, tricksEux;
    std::map<std::string, std::vector<std::string>> expect;
    std::vector<std::string> errors;
};

const std::array<std::string, 5> kDefaultNames{"", "JOUEUR", "J-DROITE", "PARTENAIRE", "J-GAUCHE"};

int suitCode(char c)
{
    switch (c) {
    case 'C': return kCoeur;
    case 'K': return kCarreau;
    case 'P': return kPique;
    case 'T': return kTrefle;
    default: return 0;
    }
}

// "10T" -> Dix de trèfle; 0 when the text names no card.
int parseCard(const std::string& t)
{
    if (t.size() < 2)
        return 0;
    const int suit = suitCode(t.back());
    const std::string r = t.substr(0, t.size() - 1);
    static const std::map<std::string, int> ranks{{"7", kSept}, {"8", kHuit}, {"9", kNeuf}, {"10", kDix},
                                                  {"V", kValet}, {"D", kDame}, {"R", kRoi}, {"A", kAs}};
    auto it = ranks.find(r);
    if (suit == 0 || it == ranks.end())
        return 0;
    return cardOf(suit, it->second);
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Words and "quoted strings" (quotes keep their spaces).
std::optional<std::vector<std::string>> splitValues(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
        } else if (s[i] == '"') {
            const auto close = s.find('"', i + 1);
            if (close == std::string::npos)
                return std::nullopt;
            out.push_back(s.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            auto end = s.find_first_of(" \t", i);
            if (end == std::string::npos)
                end = s.size();
            out.push_back(s.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

bool toInt(const std::string& s, int& v)
{
    char* end = nullptr;
    const long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0')
        return false;
    v = static_cast<int>(x);
    return true;
}

std::vector<std::vector<int>> parsePile(const std::string& text, std::vector<std::string>& errors)
{
    std::vector<std::vector<int>> tricks;
    if (trim(text).empty())
        return tricks;
    std::stringstream ss(text);
    std::string trickText;
    while (std::getline(ss, trickText, '|')) {
        std::vector<int> trick;
        std::stringstream ts(trickText);
        std::string word;
        while (ts >> word) {
            const int c = parseCard(word);
            if (c == 0)
                errors.push_back("not a card: " + word);
            trick.push_back(c);
        }
        tricks.push_back(trick);
    }
    return tricks;
}

void setInput(RecordedDeal& d, const std::string& key, const std::vector<std::string>& v, const std::string& raw)
{
    auto need = [&](std::size_t n) {
        if (v.size() != n)
            d.errors.push_back(key + ": expected " + std::to_string(n) + " values");
        return v.size() == n;
    };
    auto intAt = [&](std::size_t i) {
        int x = 0;
        if (!toInt(v[i], x))
            d.errors.push_back(key + ": not a number: " + v[i]);
        return x;
    };
    DealCountInput& in = d.in;
    if (key == "chain") {
        d.chain = need(1) && v[0] == "yes";
    } else if (key == "trump") {
        if (need(1)) {
            const int s = v[0].size() == 1 ? suitCode(v[0][0]) : 0;
            if (s == 0)
                d.errors.push_back("trump: not a suit");
            in.trump = s == 0 ? 0 : cardOf(s, kSept);
        }
    } else if (key == "taker") {
        if (need(1)) in.quiprend = intAt(0);
    } else if (key == "belote") {
        if (need(1)) in.detenteurbelote = intAt(0);
    } else if (key == "last") {
        if (need(1)) in.campdernierpli = intAt(0);
    } else if (key == "options") {
        in.Belotecheck = in.CheckBox6 = in.CheckBox13 = in.CheckBox11 = false;
        for (const auto& o : v) {
            if (o == "imprenable") in.Belotecheck = true;
            else if (o == "litiges") in.CheckBox6 = true;
            else if (o == "douze") in.CheckBox13 = true;
            else if (o == "archive") in.CheckBox11 = true;
            else if (o != "none") d.errors.push_back("unknown option " + o);
        }
    } else if (key == "target") {
        if (need(1)) in.pointspartie = intAt(0);
    } else if (key == "deal") {
        if (need(1)) in.numerodonne = intAt(0);
    } else if (key == "totals") {
        if (need(2)) { in.totalnous = intAt(0); in.totaleux = intAt(1); }
    } else if (key == "pending") {
        if (need(1)) in.litigeenattente = intAt(0) != 0;
    } else if (key == "levels") {
        if (need(2)) { in.niveau2 = intAt(0); in.niveau4 = intAt(1); }
    } else if (key == "names") {
        if (need(4)) for (int i = 0; i < 4; ++i) in.names[static_cast<std::size_t>(i + 1)] = v[static_cast<std::size_t>(i)];
    } else if (key == "edits") {
        if (need(2)) { in.editNous = v[0]; in.editEux = v[1]; }
    } else if (key == "date") {
        if (need(1)) in.date = v[0];
    } else if (key == "nous") {
        d.tricksNous = parsePile(raw, d.errors);
    } else if (key == "eux") {
        d.tricksEux = parsePile(raw, d.errors);
    } else {
        d.errors.push_back("unknown key " + key);
    }
}

RecordedDeal newDeal(const std::string& file, const std::string& name, int line)
{
    RecordedDeal d;
    d.file = file;
    d.name = name;
    d.line = line;
    d.in.names = kDefaultNames;
    d.in.pointspartie = 1000;
    d.in.numerodonne = 1;
    d.in.editNous = "0";
    d.in.editEux = "0";
    d.in.date = "17/12/2026";
    return d;
}

std::vector<RecordedDeal> loadFile(const std::filesystem::path& path)
{
    std::vector<RecordedDeal> deals;
    std::ifstream f(path);
    std::string line;
    int n = 0;
    const std::string file = path.filename().string();
    while (std::getline(f, line)) {
        ++n;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        if (t.front() == '[' && t.back() == ']') {
            deals.push_back(newDeal(file, t.substr(1, t.size() - 2), n));
            continue;
        }
        if (deals.empty()) {
            RecordedDeal bad = newDeal(file, "line_" + std::to_string(n), n);
            bad.errors.push_back("text before the first block");
            deals.push_back(bad);
            continue;
        }
        RecordedDeal& d = deals.back();
        const auto eq = t.find('=');
        if (eq == std::string::npos) {
            d.errors.push_back("line " + std::to_string(n) + ": no '='");
            continue;
        }
        std::string key = trim(t.substr(0, eq));
        const std::string raw = trim(t.substr(eq + 1));
        auto values = splitValues(raw);
        if (!values) {
            d.errors.push_back("line " + std::to_string(n) + ": unclosed quote");
            continue;
        }
        if (key.rfind("expect ", 0) == 0)
            d.expect[trim(key.substr(7))] = *values;
        else
            setInput(d, key, *values, raw);
    }
    return deals;
}

std::vector<RecordedDeal> loadAll()
{
    std::vector<RecordedDeal> all;
    const char* data = std::getenv("KORVANE_TEST_DATA");
    if (!data)
        return all;
    const std::filesystem::path dir = std::filesystem::path(data) / "deals";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".deals")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        auto deals = loadFile(p);
        all.insert(all.end(), deals.begin(), deals.end());
    }
    return all;
}

const std::vector<RecordedDeal>& recordedDeals()
{
    static const std::vector<RecordedDeal> deals = loadAll();
    return deals;
}

// The piles must be those of a real deal: eight tricks of four cards, each card once.
void checkPiles(const RecordedDeal& d)
{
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
    EXPECT_EQ(count, 32);
    EXPECT_EQ(seen.size(), 32u);
}

void fillPile(OneBased<Card, kCards>& pile, const std::vector<std::vector<int>>& tricks)
{
    pile.fill(0);
    int i = 1;
    for (const auto& trick : tricks)
        for (int c : trick)
            if (i <= kCards)
                pile[i++] = static_cast<Card>(c);
}

class RecordedDealTest : public ::testing::TestWithParam<std::size_t> {};

TEST(RecordedDeals, AreFound)
{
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
    ASSERT_TRUE(d.errors.empty());
    checkPiles(d);

    DealCountInput in = d.in;
    fillPile(in.wonCardsNous, d.tricksNous);
    fillPile(in.wonCardsEux, d.tricksEux);

    // A chained block starts where the block above left the game.
    if (d.chain) {
        ASSERT_GT(index, 0u);
        ASSERT_EQ(deals[index - 1].file, d.file) << "a chain starts in its own file";
        // Replay the chain from its start.
        std::vector<std::size_t> chain{index - 1};
        while (deals[chain.back()].chain && chain.back() > 0)
            chain.push_back(chain.back() - 1);
        DealCountResult r;
        bool first = true;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            DealCountInput step = deals[*it].in;
            fillPile(step.wonCardsNous, deals[*it].tricksNous);
            fillPile(step.wonCardsEux, deals[*it].tricksEux);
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
    auto single = [&](const char* key, const std::string& fallback) {
        auto it = ex.find(key);
        if (it == ex.end())
            return fallback;
        return it->second.empty() ? std::string() : it->second[0];
    };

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
    EXPECT_EQ(r.litigeenattente ? "1" : "0", single("pending", "0")) << "pending";
    EXPECT_EQ(r.findepartie ? "1" : "0", single("end", "0")) << "end";
    const std::string gagne = r.gagneNous ? (r.gagneEux ? "both" : "nous") : (r.gagneEux ? "eux" : "none");
    EXPECT_EQ(gagne, single("gagne", "none")) << "gagne";
    EXPECT_EQ(r.archive ? r.archiveLine : std::string("none"), single("archive", "none")) << "archive";
    EXPECT_EQ(r.numerodonne, in.numerodonne + 1);
}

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

INSTANTIATE_TEST_SUITE_P(Deals, RecordedDealTest, ::testing::ValuesIn(caseIndices()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordedDealTest);

} // namespace
