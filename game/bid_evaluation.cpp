#include "game/bid_evaluation.h"

namespace korvane {

bool evaluepremiertour(CardModel&, const GameState&, int, int, TraceList&)
{
    return false;
}

int evaluedeuxiemetour(CardModel&, GameState&, int, int, int, TraceList&)
{
    return 0;
}

} // namespace korvane
