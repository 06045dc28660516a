// Play with a kept game: the question whether to go on with it, and the kept game's begin and end.
#include <string>

#include "bios_keys.h"
#include "kept_game.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "program.h"
#include "shell.h"

namespace kit {

static const char* const cannot_go_on_text = " YOUR LAST GAME CANNOT BE CONTINUED ";
static constexpr int cannot_go_on_ms = 2500;

// Y or N; Esc is N too, as it is the key that leaves everywhere else.
static bool ask_go_on(const std::string& holds)
{
    const std::string text = " GO ON WITH THE GAME YOU LEFT? " + holds + "  (Y/N) ";
    hide_cursor();
    message_box(0, 10, 0, text.c_str(), Under::saved);
    int answer = 0;
    while (answer == 0) {
        const int ch = pc::bioskey(0) & 0xFF;
        if (ch == 'y' || ch == 'Y')
            answer = 'Y';
        else if (ch == 'n' || ch == 'N' || ch == key::ASCII_ESC)
            answer = 'N';
    }
    message_box_pop();
    show_cursor();
    return answer == 'Y';
}

// The question and the notice are never part of a kept game: either answer starts the program
// again, from the kept game or from the moment Play was chosen, so a replay never meets them.
void play_from_menu()
{
    const pc::KeptGame kept = pc::kept_game();
    if (kept.kind == pc::KeptGame::offered)
        pc::answer_kept_game(ask_go_on(kept.holds));
    if (kept.kind == pc::KeptGame::unusable) {
        timed_notice(cannot_go_on_text, cannot_go_on_ms, Under::saved, false);
        pc::answer_kept_game(false);
    }
    pc::game_begins(the_program().game.holds);
    the_program().game.play_game();
    pc::game_ends();
}

}  // namespace kit
