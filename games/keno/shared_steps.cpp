// What zantor3 takes from zantor2: the bet window and the dancers, in one place.
#include "keno_game.h"
#include "shell.h"

// Until the shared library is linked, CHANGE BET answers with the refusal beep and the dancers'
// box stays empty.
void open_bet_window() { beep(200, 50); }

void put_dancer(int, int, int) {}
