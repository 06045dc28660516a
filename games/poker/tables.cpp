// ZANTOR II's own tables for the shell and the toolkit: windows, main menu, page texts, boss sheet.
#include <iterator>

#include "common_texts.h"
#include "poker.h"
#include "poker_game.h"
#include "program.h"
#include "window_tables.h"
#include "windows.h"

namespace poker {

// Puts this game's page texts, menu, window titles and functions together in one constant Program
// for the shell to work from. Lines common to several programs come in as text macros, joined at
// compile time with the game's own strings. make_program copies no table or text: it stores
// pointers to the static arrays above it and to the game's functions. The Program itself is
// constant, but the window and menu tables it points to are not, so they can still change at run
// time.
static auto window_table = bet_program_windows(" WELCOME TO ZANTOR II ", " PLAYING ZANTOR II ");

// The second string holds the bracketed letters of the four items in their order, so an item
// added, moved or renamed needs the same change there.
static const char* const main_menu_strings[] = {
    " ZANTOR II  MENU ",
    "PGME",
    " (P)lay  ZANTOR II            ",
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
    "          *** ZANTOR II - Five Rows of Draw ***\n"
    TITLE_YEAR_LINE("1992", "ZANTOR II", "v2.1")
    TITLE_MAKER_LINES;
// clang-format on

// clang-format off
static const char instructions[] =
    "  ==========      HOW TO PLAY ZANTOR II       ==========\n"
    "  \n"
    "  1 - Place your bet & press DEAL, or just press DEAL.\n"
    "  2 - Try to improve your hands by drawing new cards.\n"
    "  3 - You can STAND when you believe you have done your\n"
    "      best.\n"
    "  4 - You can change your bet anytime before selecting\n"
    "      the DEAL button.\n"
    "  5 - The game is played kind of like 5-Card Draw Poker.\n"
    "  6 - We ENCOURAGE you to PLAY this game at WORK!\n"
    "  7 - If somebody un-cool walks in while you are enjoying\n"
    "      a nice game of ZANTOR, hurry: press the BOSS key.\n"
    "  8 - Enjoy ZANTOR games!\n"
    "  8 - Have FUN!\n"
    "  \n"
    INSTRUCTIONS_SIGNATURE;
// clang-format on

static const char message[] = MESSAGE_LATER_ORDER;

// clang-format off
static const char boss_text[] =
    BOSS_HEAD "\n" BOSS_FIRST_FIGURE "\n" BOSS_SECOND_FIGURE BOSS_COLUMNS
    "  $92,331.88       $79,310,00        $99,821.63      $969.35\n"
    BOSS_TAIL;
// clang-format on

// Built at compile time, so that the tests' tables made at start-up can read it.
static constexpr Program make_program()
{
    // The braces zero or default every member, so a field not set below has a defined value.
    Program p{};
    p.name = "zantor2";
    p.traits.has_tune_player = true;
    p.traits.green_instructions = false;
    p.traits.boss_hides_cursor = false;
    p.traits.message_window = 7;
    p.traits.balloon_start_y = 144;
    p.traits.title_block = title_block;
    p.traits.instructions = instructions;
    p.traits.message = message;
    p.traits.boss_text = boss_text;
    p.traits.first_goodbye = " I hope you had fun!   Come back SOON. ";
    // The menu count follows the array through std::size, while the window count is a shared
    // constant that has to match window_table.
    p.tables = {window_table.data(), BET_PROGRAM_WINDOWS, menu_table, static_cast<int>(std::size(menu_table))};
    p.game.play_game = play_game;
    p.game.animation_tick = animation_tick;
    p.game.draw_buttons = draw_buttons;
    p.game.holds = holds;
    p.game.reset_records = reset_records;
    p.pictures = poker_pictures;
    return p;
}

// constexpr makes the compiler reject any part of make_program that would need to run at start-up,
// so other static objects can use it whatever their order.
constexpr Program poker_program = make_program();

}  // namespace poker
