// The kept game's seam: calls go to the keeper that is set, if any.
#include "kept_game.h"

#include <stdexcept>

namespace pc {

static Keeper* keeper = nullptr;

void set_keeper(Keeper* k) { keeper = k; }

KeptGame kept_game() { return keeper ? keeper->on_offer() : KeptGame{}; }

void answer_kept_game(bool go_on)
{
    if (!keeper)
        throw std::logic_error("no kept game to answer for");
    keeper->answer(go_on);
    throw std::logic_error("the keeper did not start the program again");
}

void game_begins(std::string (*holds)())
{
    if (keeper)
        keeper->game_begins(holds);
}

void game_ends()
{
    if (keeper)
        keeper->game_ends();
}

}  // namespace pc
