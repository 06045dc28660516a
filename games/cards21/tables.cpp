// ZANTOR I's own tables for the shell and the toolkit: windows, main menu, page texts, boss sheet.
#include <iterator>

#include "cards21.h"
#include "cards21_game.h"
#include "common_texts.h"
#include "program.h"
#include "windows.h"

namespace cards21 {

// clang-format off
static WindowRecord window_table[] = {
    {5, 3, 75, 20, 0, 0, 0, nullptr, "   HELP   "},
    {11, 5, 69, 19, 0, 0, 0, nullptr, " SELECT FILE "},
    {10, 5, 70, 20, 0, 0, 0, nullptr, " WELCOME TO ZANTOR I "},
    {10, 3, 70, 20, 0, 0, 0, nullptr, " PLAYING ZANTOR I "},
    {14, 3, 67, 22, 0, 0, 0, nullptr, " MESSAGE TO YOU "},
    {13, 3, 66, 20, 0, 0, 0, nullptr, " ERROR: MOUSE DRIVER MISSING "},
    {10, 10, 60, 14, 0, 0, 0, nullptr, " ZANTOR BONUS "},
};
// clang-format on

static const char* const main_menu_strings[] = {
    " ZANTOR I  MENU ",
    "PGME",
    " (P)lay  ZANTOR I              ",
    " (G)ame  Instructions          ",
    " (M)essage to you              ",
    " (E)xit                        ",
};

// The strings stand in a fixed order: title, key letters, then the entries. The letters PGME
// follow the order of the entries, so moving an entry means moving its letter too.
static MenuRecord menu_table[] = {
    {6, 5, 0, 0, 4, 0, 1, nullptr, main_menu_strings},
};

// clang-format off
static const char title_block[] =
    TITLE_FIRST_LINE
    "          *** ZANTOR I - The Twenty-One Grid ***\n"
    TITLE_YEAR_LINE("1991", "ZANTOR I", "v1.3")
    TITLE_MAKER_LINES;
// clang-format on

// clang-format off
static const char instructions[] =
    " 1  - Uncover CARDS, trying to SCORE maximum 21's.\n"
    " 2  - You need AT LEAST ONE 21 per screen.\n"
    " 3  - You get $1 for each 21 that you uncover.\n"
    " 4  - Press FINISH box to accept the current SCREEN.\n"
    " 5  - Selecting BALLOONS (when they appear)\n"
    "       will buy you a new LIFE. New LIVES cost $21.\n"
    " 6  - Press FINISH before the NUMBER inside the\n"
    "       GRENADE reaches ZERO, or you will lose a LIFE.\n"
    " 7  - You get a BONUS LIFE after each 13 screens.\n"
    " 8  - Press BOSS if you are playing ZANTOR at work,\n"
    "      ( which WE ENCOURAGE ) and someone uncool comes in.\n"
    " 9  - Try NOT to lose your LIVES, pay attention!\n"
    " 10 - Yes, ZANTOR I has a back door. CLUE 1: it's a word.\n"
    " 11 - ZANTOR II and III have more animations!\n"
    " 12 - ENJOY ZANTOR Games!\n"
    INSTRUCTIONS_SIGNATURE;
// clang-format on

// clang-format off
static const char message[] =
    MESSAGE_THANKS
    "\n"
    "\n"
    MESSAGE_CONTRIBUTION
    "\n"
    MESSAGE_ADDRESS
    "\n"
    MESSAGE_PRINTER
    "\n"
    MESSAGE_NUMBERS;
// clang-format on

// clang-format off
static const char boss_text[] =
    BOSS_HEAD "\n" BOSS_FIRST_FIGURE "\n" BOSS_SECOND_FIGURE BOSS_COLUMNS
    "  $92,331.88       $79,310,00        $99,821.63      $969.35\n"
    BOSS_TAIL;
// clang-format on

// Built at compile time, so that the tests' tables made at start-up can read it.
static constexpr Program make_program()
{
    // The braces give every field a defined starting value, so a field not assigned below is zero
    // or its own default.
    Program p{};
    p.name = "zantor1";
    p.traits.has_tune_player = false;
    p.traits.green_instructions = false;
    p.traits.boss_hides_cursor = false;
    // Matches the place of MESSAGE TO YOU in window_table, counted from 0. A window inserted
    // before it would shift that place, and this number must follow.
    p.traits.message_window = 4;
    p.traits.balloon_start_y = 170;
    // The texts are static arrays, so the pointers stored here stay valid for the whole run.
    p.traits.title_block = title_block;
    p.traits.instructions = instructions;
    p.traits.message = message;
    p.traits.boss_text = boss_text;
    p.traits.first_goodbye = " Thank You For Playing ME!   Come back SOON. ";
    // Only the function's address is stored; nothing is called while the record is built.
    p.traits.at_start = backdoor_restart;
    // The tables can be changed at run time, yet their addresses are constants, which is all a
    // compile-time record needs. The counts come from the arrays themselves, so an added row is
    // counted without an edit here.
    p.tables = {window_table, static_cast<int>(std::size(window_table)), menu_table,
                static_cast<int>(std::size(menu_table))};
    // Shared code reaches the game through these pointers, in the way the keno round screen calls
    // the_program().game.draw_buttons(). A hook left out would stay null, and calling it would
    // fail at run time, not when building.
    p.game.play_game = play_game;
    p.game.animation_tick = animation_tick;
    p.game.draw_buttons = draw_buttons;
    p.game.holds = holds;
    p.game.reset_records = reset_records;
    p.pictures = cards21_pictures;
    return p;
}

// Everything make_program does must remain a constant expression, or this line stops compiling. A
// constexpr object at namespace scope is private to its file unless an extern declaration comes
// first, so one must be in scope here for other files to use the name.
constexpr Program cards21_program = make_program();

}  // namespace cards21
