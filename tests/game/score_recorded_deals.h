#pragma once
// Recorded deals of tests/data/deals/*.deals (format: tests/data/deals/README.md).
#include <map>
#include <string>
#include <vector>

#include "game/deal_count.h"

struct RecordedDeal {
    std::string file;
    std::string name;
    int line = 0;
    bool chain = false;
    korvane::DealCountInput in; // piles not filled: see pilesOf
    std::string date;           // the archive line's date
    std::vector<std::vector<int>> tricksNous, tricksEux;
    std::map<std::string, std::vector<std::string>> expect;
    std::vector<std::string> errors;
};

// Every block of every file, files in name order; empty without KORVANE_TEST_DATA.
const std::vector<RecordedDeal>& recordedDeals();
// The block of that name, or nullptr.
const RecordedDeal* findRecordedDeal(const std::string& name);
// The block's input with both piles filled in.
korvane::DealCountInput inputOf(const RecordedDeal& d);
// "10T" -> the Dix de trefle; 0 when the text names no card.
int parseCard(const std::string& text);
void fillPile(korvane::OneBased<korvane::Card, korvane::kCards>& pile, const std::vector<std::vector<int>>& tricks);
