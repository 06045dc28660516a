// The seam by which the shell keeps a game in play for the next run: what is kept, the player's
// answer, and when a game begins and ends. The runner supplies the keeper; without one nothing is kept.
#pragma once

#include <string>

namespace pc {

// What Play finds kept from an earlier run.
struct KeptGame {
    enum Kind { none, offered, unusable };
    Kind kind = none;
    std::string holds;  // offered: what the game holds, as the game said ("CASH $1250")
};

class Keeper {
public:
    virtual ~Keeper() = default;
    virtual KeptGame on_offer() = 0;
    // Starts the program again: with the kept game played up to where it was left (go_on), or
    // back at the moment Play was chosen with the kept game forgotten. Never returns.
    [[noreturn]] virtual void answer(bool go_on) = 0;
    // A game is in play from here: it is kept until it ends as the games end it. `holds` says
    // what it holds whenever it is written.
    virtual void game_begins(std::string (*holds)()) = 0;
    virtual void game_ends() = 0;
};

void set_keeper(Keeper* keeper);  // null: none

KeptGame kept_game();
[[noreturn]] void answer_kept_game(bool go_on);
void game_begins(std::string (*holds)());
void game_ends();

}  // namespace pc
