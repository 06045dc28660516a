// What zantor3 takes from zantor2's library: the bet window, opened on this game's account and panels.
#include "bet_window.h"
#include "keno_game.h"

namespace keno {

void open_bet_window()
{
    BetWindowHooks hooks;
    hooks.draw_bet = draw_bet;
    hooks.draw_money = draw_money;
    hooks.put_digit = put_digit;
    select_bet(keno.account, hooks);
}

}  // namespace keno
