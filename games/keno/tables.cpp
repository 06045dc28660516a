// ZANTOR III's own tables for the shell and the toolkit: windows, main menu, page texts, boss sheet.
#include <iterator>

#include "common_texts.h"
#include "keno.h"
#include "keno_game.h"
#include "program.h"
#include "window_tables.h"
#include "windows.h"

namespace keno {

// Packs this game's texts, tables, callbacks and pictures into one Program value, the single thing
// the shared code needs to run it. The strings and tables are static, so make_program can store
// plain pointers to them that hold for the whole run. Texts and switches go into p.traits, windows
// and menu into p.tables, and the game's own functions into p.game.
static auto window_table = bet_program_windows(" WELCOME TO ZANTOR III ", " PLAYING ZANTOR III ");

// After the title comes a string of key letters in the same order as the four items below it, each
// matching the letter in brackets. An item that is moved or renamed must take its letter along.
static const char* const main_menu_strings[] = {
    " ZANTOR III  MENU ",
    "PGME",
    " (P)lay  ZANTOR III           ",
    " (G)ame  Instructions         ",
    " (M)essage to you             ",
    " (E)xit                       ",
};

static MenuRecord menu_table[] = {
    {6, 5, 0, 0, 4, 0, 1, nullptr, main_menu_strings},
};

// clang-format off
static const char title_block[] =
    TITLE_FIRST_LINE
    "          *** ZANTOR III - The Hidden Numbers ***\n"
    TITLE_YEAR_LINE("1993", "ZANTOR III", "v3.0")
    TITLE_MAKER_LINES;
// clang-format on

// clang-format off
static const char instructions[] =
    "  ==========      HOW TO PLAY ZANTOR III      ==========\n"
    "  \n"
    "  1 - Pick 1 to 20 Numbers when asked.\n"
    "  2 - Press the DONE button when you are satisfied.\n"
    "  3 - On the BLUE grid, pick 20 SPOTS corresponding to\n"
    "      where you think the original numbers are hidden.\n"
    "  4 - You can change your bet anytime before selecting\n"
    "      20 numbers, or pressing the DONE button.\n"
    "  5 - Selecting fewer numbers in the first round will\n"
    "      increase your payoff amount, because fewer numbers\n"
    "      lower your chances of finding them.\n"
    "  6 - The game is played kind of like the game of KENO.\n"
    "  7 - We ENCOURAGE you to PLAY this game at WORK!\n"
    "  8 - Have FUN!\n"
    "  \n"
    INSTRUCTIONS_SIGNATURE;
// clang-format on

static const char message[] = MESSAGE_LATER_ORDER;

// clang-format off
static const char boss_text[] =
    BOSS_HEAD BOSS_FIRST_FIGURE BOSS_SECOND_FIGURE BOSS_COLUMNS
    " $92,331.88       $79,310,00        $99,821.63       $969.35\n"
    BOSS_TAIL;
// clang-format on

// Built at compile time, so that the tests' tables made at start-up can read it.
static constexpr Program make_program()
{
    // The empty braces give every field a default first, so a trait not named below stays at its
    // default.
    Program p{};
    p.name = "zantor3";
    p.traits.has_tune_player = true;
    p.traits.green_instructions = true;
    p.traits.boss_hides_cursor = true;
    p.traits.message_window = 7;
    p.traits.balloon_start_y = 144;
    p.traits.title_block = title_block;
    p.traits.instructions = instructions;
    p.traits.message = message;
    p.traits.boss_text = boss_text;
    p.traits.first_goodbye = " I hope you had fun!   Come back SOON. ";
    // Only the addresses of the two tables are stored, so they can be non-const and still serve a
    // constexpr Program. std::size follows the menu table by itself, giving 1 now, while the
    // window count is a separate constant that must agree with window_table.
    p.tables = {window_table.data(), BET_PROGRAM_WINDOWS, menu_table, static_cast<int>(std::size(menu_table))};
    p.game.play_game = play_game;
    p.game.animation_tick = animation_tick;
    p.game.draw_buttons = draw_buttons;
    p.game.holds = holds;
    p.game.reset_records = reset_records;
    p.pictures = keno_pictures;
    return p;
}

// Being constexpr, this makes the compiler run make_program, so a field added there must have a
// constant value.
constexpr Program keno_program = make_program();

}  // namespace keno
