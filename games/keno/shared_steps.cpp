// What zantor3 takes from zantor2's library: the bet window, opened on this game's account and panels.
#include "bet_window.h"
#include "keno_game.h"

namespace keno {

void open_bet_window()
{
    static const BetWindowHooks hooks = {draw_bet, draw_money, put_digit};
    select_bet(keno.account, hooks);
}

}  // namespace keno
