// The game shell: program entry, shell services, information pages and the play-screen controls.
#pragma once

#include <cstdint>

#include "message_box.h"
#include "sound_switch.h"

namespace kit {

// ---- shell services ----
struct JingleNote {
    std::int16_t hz;
    std::int16_t ms;
};
extern const JingleNote jingle_table[5][7];  // six notes and an end mark (hz 0)

int wait_key_or_click();
// Polls until the left button, or both buttons, are up: one press acts once.
void wait_left_released();
void wait_buttons_released();
void beep(int hz, int ms);
void play_jingle(int n);
// A message box for `ms`, then (when `wait_for_key`) until a key or a click; a saved ground is put back.
void timed_notice(const char* text, int ms, Under under, bool wait_for_key);

// ---- program entry: start-up, main menu loop, goodbye ----
struct Program;
void program_entry(const Program& program);
// Play from the main menu: a game kept from an earlier run is offered first, when there is one.
void play_from_menu();
// Every word the toolkit, the tune player, the shell and the game hold, and the program's windows
// and menus, as the program's start finds them; the program set.
void reset_program_records(const Program& program);

// ---- information pages ----
// A looping picture of the title screen: frame 0 means not shown. Set and cleared by
// title_screen; the game's animation_tick draws them.
struct AnimationSlot {
    std::int16_t x, y, frame;
};
struct TitleLoops {
    AnimationSlot title_anim = {0, 0, 0};   // the balloons, 12 frames of 32 x 32
    AnimationSlot emblem_anim = {0, 0, 0};  // the emblem, 16 frames of 40 x 13
};
extern TitleLoops title_loops;
// One frame of each loop, over the ground it started on; nothing while its frame is 0. A game's
// animation tick calls them at its own rate and in its own order among its other pictures.
void step_title_balloons();
void step_title_emblem();

void title_screen();
void instructions_page();
void message_page();
void mouse_error_page();

// ---- play-screen controls ----
struct ButtonColumn {
    std::int16_t left, top, right, bottom;
};
// The play loop's switches and where the play screen's buttons stand.
struct PlayState {
    std::int16_t running = 0;
    std::int16_t paused = 0;
    ButtonColumn button_column = {0, 0, 0, 0};
};
extern PlayState play_state;

void boss_screen();
void memory_notice();
bool quit_confirmation();  // true: Esc, the player leaves

// What a game puts into the common play loop; every hook may be null.
struct PlayHooks {
    bool (*events)() = nullptr;          // the game's pending events, after its animation tick; true ends the game now
    void (*on_key)(int code) = nullptr;  // keys the shell leaves to the game (neither Enter nor Esc), not while paused
    void (*before_click)() = nullptr;    // each pass after the keys, whether a button is down or not
    bool (*click_areas)() = nullptr;     // with the left button down, after poll_mouse; true ends the pass here
    void (*game_button)(int band) = nullptr;  // the game's own bands 0 .. game_buttons - 1, never while paused
    int game_buttons = 0;                     // the game's buttons above SOUND, PAUSE, BOSS and EXIT
    void (*after_boss)() = nullptr;           // rebuilds the play screen after the boss screen
    void (*at_end)() = nullptr;               // before the background is painted at the end of the game
};
// Steps 4 and 5 of every play_game: waits for both mouse buttons to be up, then runs passes
// while `running` is set, then paints the background. The game has dealt its first screen.
void run_play_loop(const PlayHooks& hooks);
// One button of a play screen's column: a message box at the column's text column.
struct ButtonFace {
    std::int16_t row;
    const char* text;
    std::int16_t fill;
};
// Draws the game's own buttons top to bottom, then SOUND, PAUSE or RESUME, BOSS and EXIT two
// rows apart under them, padded to the width's captions (11 or 12), with the cursor hidden;
// records `button_column` from them.
void draw_button_faces(int col, int width, const ButtonFace* faces, int count);
// The band of the button column under the pointer, or -1 when it lies on or outside the edge.
int button_band(int x, int y, int buttons);

}  // namespace kit
