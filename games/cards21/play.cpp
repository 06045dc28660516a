// The 21 game's play loop: a new game, its pending events, clicks on the grid, FINISHED and the boss.
#include "cards21.h"
#include "cards21_game.h"
#include "graphics.h"
#include "mouse.h"
#include "shell.h"

namespace cards21 {

// Runs a game from its reset to its end. play_game resets the state, needs a mouse, deals a screen
// and hands run_play_loop the hooks through which the game is driven. A click goes from click_grid
// to click_cell, which changes the shared board and anim and ends in score_lines; FINISHED goes to
// finish_screen. The end is signalled by game.over and game.won, which the hooks read after the
// drawing code has set them.
static constexpr int FINISHED_BAND = 0;

static void start_game()
{
    reset_game_state();
    play_state.paused = 0;
    backdoor_new_game();
}

static void uncover_balloon(int row, int col)
{
    const int x = cell_x(col), y = cell_y(row);
    put_picture(balloon_cell_picture(0), x, y, COPY_PUT, 7);
    board.cell_state[row][col] = BALLOON_SHOWN;
    // A slot at frame 1 sets the balloon floating at this place; buy_life puts the frame back to 0
    // before it draws the card there.
    anim.balloon = AnimationSlot{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1};
    play_jingle(1);
    wait_left_released();
}

static void uncover_grenade(int row, int col)
{
    const int x = cell_x(col), y = cell_y(row);
    put_picture(grenade_picture(), x, y, COPY_PUT, 7);
    board.cell_state[row][col] = GRENADE_SHOWN;
    anim.grenade_x = static_cast<std::int16_t>(x);
    anim.grenade_y = static_cast<std::int16_t>(y);
    anim.countdown = COUNTDOWN_START;
    play_jingle(2);
}

void click_cell(int row, int col)
{
    const int state = board.cell_state[row][col];
    if (state == BALLOON_SHOWN) {
        buy_life(row, col);
        return;
    }
    // A shown card or grenade ignores further clicks, so no cell is scored twice by clicking it
    // again.
    if (state != COVERED)
        return;
    const int suit = board.cell_suit[row][col], rank = board.cell_rank[row][col];
    const int x = cell_x(col), y = cell_y(row);
    hide_cursor();
    // The state must change before score_lines runs, because line_sum counts only cells marked
    // CARD_SHOWN.
    if (rank >= 1 && rank <= 13)
        board.cell_state[row][col] = CARD_SHOWN;
    else if (suit == BALLOON_SUIT)
        uncover_balloon(row, col);
    else if (suit == GRENADE_SUIT)
        uncover_grenade(row, col);
    if (suit == 1 && rank == 1)
        anim.sparkle = AnimationSlot{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1};
    if (suit >= 1 && suit <= 4)
        draw_card_face(suit, rank, x, y);
    score_lines(row, col);
    show_cursor();
}

// The game's pending events, in their order: a win ends the game, the grenade ends the screen.
static bool pending_events()
{
    if (game.won) {
        wait_key_or_click();
        return true;
    }
    if (anim.exploded) {
        end_screen_by_grenade();
        return game.over != 0;
    }
    return false;
}

static void take_key(int code) { backdoor_key(code & 0xFF); }

static bool click_grid()
{
    if (!in_hit_region(GRID_REGION))
        return false;
    // A paused grid still reports the click as taken, but uncovers nothing.
    if (play_state.paused)
        return true;
    hit_region_cell(GRID, GRID, 0);
    click_cell(mouse.hit_cell_row, mouse.hit_cell_col);
    return true;
}

static void press_finished(int band)
{
    if (band != FINISHED_BAND)
        return;
    finish_screen();
    if (game.over)
        play_state.running = 0;
}

static PlayHooks play_hooks()
{
    PlayHooks hooks;
    hooks.events = pending_events;
    hooks.on_key = take_key;
    hooks.click_areas = click_grid;
    hooks.game_button = press_finished;
    hooks.game_buttons = 1;  // FINISHED
    // Coming back from the boss page deals anew, so the covered and uncovered cells of the old
    // screen are lost while score, money and lives stay.
    hooks.after_boss = new_screen;
    return hooks;
}

std::string holds() { return "LIVES " + std::to_string(game.lives) + ", SCORE " + std::to_string(game.score); }

void play_game()
{
    start_game();
    if (!mouse.has_mouse) {
        mouse_error_page();
        return;
    }
    new_screen();
    run_play_loop(play_hooks());
}

void draw_buttons()
{
    const ButtonFace faces[] = {
        {2, " FINISHED  ", 2},
    };
    draw_button_faces(64, 11, faces, sizeof faces / sizeof *faces);
}

}  // namespace cards21
