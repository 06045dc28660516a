// The number hunt's play loop: the game's start, marking and DONE, picking spots, its buttons and keys.
#include "keno.h"
#include "keno_game.h"
#include "mouse.h"
#include "pc.h"
#include "shell.h"
#include "tune_player.h"

namespace keno {

KenoLoop loop;

void reset_records()
{
    keno = KenoGame{};
    loop = KenoLoop{};
}

static bool game_events()
{
    if (!keno.marking_round)
        step_eyes(EyeStep::look);
    return keno.game_ended != 0;
}

// The burst plays once each time the pointer comes onto the green dot.
static void watch_green_dot()
{
    poll_mouse();
    if (keno.marking_round || !in_hit_region(GREEN_DOT_REGION))
        return;
    burst_pointer();
    while (in_hit_region(GREEN_DOT_REGION)) {
    }
}

static void take_cell()
{
    hit_region_cell(BOARD_ROWS, BOARD_COLS, 0);
    loop.row = mouse.hit_cell_row;
    loop.col = mouse.hit_cell_col;
}

// A held button acts once on a cell; dragging acts again on each further cell it enters.
static void hold_on_cell()
{
    while (left_button_down() && in_hit_region(BOARD_REGION)) {
        hit_region_cell(BOARD_ROWS, BOARD_COLS, 0);
        if (mouse.hit_cell_row != loop.row || mouse.hit_cell_col != loop.col)
            break;
    }
}

static bool marking_click()
{
    if (!play_state.paused && in_hit_region(BOARD_REGION)) {
        take_cell();
        if (toggle_mark(loop.row * BOARD_COLS + loop.col + 1) == MarkResult::twentieth) {
            loop.pending_done = 1;
        } else {
            hold_on_cell();
            return true;
        }
    }
    if (!play_state.paused && (loop.pending_done || in_hit_region(DONE_REGION))) {
        // The press that finished the marking is not also the spot round's first pick.
        if (finish_marking()) {
            loop.pending_done = 0;
            wait_left_released();
        }
        return true;
    }
    return false;
}

static bool spot_click()
{
    if (!in_hit_region(BOARD_REGION))
        return false;
    if (play_state.paused)
        return true;
    take_cell();
    const int spot = loop.row * BOARD_COLS + loop.col;
    if (keno.picked[spot])
        return true;
    const bool last_pick = keno.picked_count == MOST_MARKS - 1;
    pick_spot(loop.row, loop.col);
    if (!last_pick)  // the last one has uncovered the spots and waited for the button to come up
        hold_on_cell();
    return true;
}

static bool click_areas()
{
    if (keno.marking_round && marking_click())
        return true;
    return spot_click();
}

static void change_bet(int)
{
    if (keno.marking_round)
        open_bet_window();
    else
        beep(200, 50);
}

static void after_boss()
{
    keno.marking_round = 1;
    start_round();
}

static void at_end() { mouse.cursor_hold = 0; }

std::string holds() { return "CASH $" + std::to_string(keno.account.money); }

void play_game()
{
    reset_game();
    play_state.paused = 0;
    loop = {};
    mouse.hit_regions[GREEN_DOT_REGION] = {387, 57, 391, 61};
    // Without a mouse driver the game cannot be played: say so before building a round.
    if (!mouse.has_mouse) {
        mouse_error_page();
        return;
    }
    keno.marking_round = 1;
    start_round();
    PlayHooks hooks;
    hooks.events = game_events;
    hooks.on_key = tune_key;
    hooks.before_click = watch_green_dot;
    hooks.click_areas = click_areas;
    hooks.game_button = change_bet;
    hooks.game_buttons = 1;  // CHANGE BET
    hooks.after_boss = after_boss;
    hooks.at_end = at_end;
    run_play_loop(hooks);
}

// CHANGE BET is green while a bet may be chosen; the shell adds SOUND, PAUSE, BOSS and EXIT.
void draw_buttons()
{
    const ButtonFace faces[] = {
        {1, " CHANGE BET ", static_cast<std::int16_t>(keno.marking_round ? 2 : 4)},
    };
    draw_button_faces(62, 12, faces, 1);
}

}  // namespace keno
