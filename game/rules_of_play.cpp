#include "game/rules_of_play.h"

namespace korvane {

RuleVerdict rulesOfPlay(const CardModel&, GameState&)
{
    return RuleVerdict{true, QString()};
}

} // namespace korvane
