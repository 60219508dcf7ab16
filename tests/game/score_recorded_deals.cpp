/*
 * Turns the .deals text files into RecordedDeal blocks for the score tests. recordedDeals() loads
 * the files once; loadFile opens a block at each [name] line and passes the 'key = value' lines
 * below it to setInput or, for 'expect' keys, stores their values as text. Mistakes in the text
 * are collected in the block's errors rather than thrown, so a caller must look there before using
 * the block. The tricks are kept as read, and fillPile copies them into the piles when a count
 * needs them.
 */
#include "score_recorded_deals.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace korvane;

namespace {

// Names are numbered from 1, so the first entry is a blank that fills index 0.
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

} // namespace

int parseCard(const std::string& t)
{
    if (t.size() < 2)
        return 0;
    // The suit is the last letter and the rank is all that comes before it, so "10T" splits into
    // 10 and T.
    const int suit = suitCode(t.back());
    const std::string r = t.substr(0, t.size() - 1);
    static const std::map<std::string, int> ranks{{"7", kSept},  {"8", kHuit}, {"9", kNeuf}, {"10", kDix},
                                                  {"V", kValet}, {"D", kDame}, {"R", kRoi},  {"A", kAs}};
    auto it = ranks.find(r);
    if (suit == 0 || it == ranks.end())
        return 0;
    return cardOf(suit, it->second);
}

namespace {

std::string trim(const std::string& s)
{
    // The \r is there for files with Windows line ends, where getline can leave it at the end of
    // the line.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Words and "quoted strings" (quotes keep their spaces).
std::optional<std::vector<std::string>> splitValues(const std::string& s)
{
    // Quotes count only at the start of a value and have no escape. The text "J DROITE" 12 gives
    // two values, J DROITE and 12, and an empty pair of quotes gives an empty value rather than
    // none.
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
    // The whole text must be a number: 12x is refused, and v is left as it was.
    if (s.empty() || *end != '\0')
        return false;
    v = static_cast<int>(x);
    return true;
}

std::vector<std::vector<int>> parsePile(const std::string& text, std::vector<std::string>& errors)
{
    std::vector<std::vector<int>> tricks;
    // An empty text is a side that took no trick, not an error.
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
            // A bad card is kept as 0, so the trick still has as many entries as were written.
            trick.push_back(c);
        }
        tricks.push_back(trick);
    }
    return tricks;
}

void setInput(RecordedDeal& d, const std::string& key, const std::vector<std::string>& v, const std::string& raw)
{
    // Guards the v[i] reads below: a wrong number of values is recorded as an error and the values
    // aren't read.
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
            // The trump is held as a card, the Sept of its suit, or 0 when the letter names no
            // suit.
            in.trump = s == 0 ? 0 : cardOf(s, kSept);
        }
    } else if (key == "taker") {
        if (need(1))
            in.quiprend = intAt(0);
    } else if (key == "belote") {
        if (need(1))
            in.detenteurbelote = intAt(0);
    } else if (key == "last") {
        if (need(1))
            in.campdernierpli = intAt(0);
    } else if (key == "options") {
        // The line gives the full set: options it doesn't name are switched off, and 'none' lets a
        // block say so openly.
        in.Belotecheck = in.CheckBox6 = in.CheckBox13 = in.CheckBox11 = false;
        for (const auto& o : v) {
            if (o == "imprenable")
                in.Belotecheck = true;
            else if (o == "litiges")
                in.CheckBox6 = true;
            else if (o == "douze")
                in.CheckBox13 = true;
            else if (o == "archive")
                in.CheckBox11 = true;
            else if (o != "none")
                d.errors.push_back("unknown option " + o);
        }
    } else if (key == "target") {
        if (need(1))
            in.pointspartie = intAt(0);
    } else if (key == "deal") {
        if (need(1))
            in.numerodonne = intAt(0);
    } else if (key == "totals") {
        if (need(2)) {
            in.totalnous = intAt(0);
            in.totaleux = intAt(1);
        }
    } else if (key == "pending") {
        if (need(1))
            in.litigeenattente = intAt(0) != 0;
    } else if (key == "levels") {
        if (need(2)) {
            in.level2 = intAt(0);
            in.level4 = intAt(1);
        }
    } else if (key == "names") {
        if (need(4))
            for (int i = 0; i < 4; ++i)
                in.names[static_cast<std::size_t>(i + 1)] = v[static_cast<std::size_t>(i)];
    } else if (key == "edits") {
        if (need(2)) {
            in.editNous = v[0];
            in.editEux = v[1];
        }
    } else if (key == "date") {
        if (need(1))
            d.date = v[0];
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
    // From here on, the values that stand when the block leaves out their keys.
    d.in.names = kDefaultNames;
    d.in.pointspartie = 1000;
    d.in.numerodonne = 1;
    d.in.editNous = "0";
    d.in.editEux = "0";
    d.date = "17/12/2026";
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
            // The stray text gets a block of its own, so that a test fails for it; the lines after
            // it, up to the next [name], then go to this block.
            RecordedDeal bad = newDeal(file, "line_" + std::to_string(n), n);
            bad.errors.push_back("text before the first block");
            deals.push_back(bad);
            continue;
        }
        // Fetched anew for each line, because adding a block can move the others in memory.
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
        // "expect deal = 82 80" is stored under deal as the two texts 82 and 80; a repeated key
        // keeps its last line.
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
    // With ec, a missing folder gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".deals")
            files.push_back(e.path());
    // The folder's own order is not specified; sorting fixes the indexes by which the tests pick
    // their deals.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        auto deals = loadFile(p);
        all.insert(all.end(), deals.begin(), deals.end());
    }
    return all;
}

} // namespace

const std::vector<RecordedDeal>& recordedDeals()
{
    // Read on the first call and kept to the end of the program, so references and pointers to
    // blocks stay valid.
    static const std::vector<RecordedDeal> deals = loadAll();
    return deals;
}

// Lays the tricks end to end from slot 1, so after a first trick of four the second starts at slot
// 5. Unused slots are 0, and cards past kCards are dropped rather than written beyond the pile.
void fillPile(OneBased<Card, kCards>& pile, const std::vector<std::vector<int>>& tricks)
{
    pile.fill(0);
    int i = 1;
    for (const auto& trick : tricks)
        for (int c : trick)
            if (i <= kCards)
                pile[i++] = static_cast<Card>(c);
}

const RecordedDeal* findRecordedDeal(const std::string& name)
{
    for (const auto& d : recordedDeals())
        if (d.name == name)
            return &d;
    return nullptr;
}

DealCountInput inputOf(const RecordedDeal& d)
{
    // The chain flag is not followed here: the totals, deal number and pending litige are the
    // block's own, not those left by the blocks above it.
    DealCountInput in = d.in;
    fillPile(in.wonCardsNous, d.tricksNous);
    fillPile(in.wonCardsEux, d.tricksEux);
    return in;
}
