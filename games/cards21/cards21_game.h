// The 21 game's records and the routines its files share: rules, board, pictures, animations, back door.
#pragma once

#include <cstdint>
#include <string>

#include "picture.h"
#include "picture_store.h"
#include "shell.h"
#include "title_pictures.h"

namespace cards21 {

using namespace kit;

// ---- rules and state ----
constexpr int GRID = 5;
constexpr int GRID_REGION = 0;  // the hit region of the 5 x 5 grid and its frame
constexpr int MAX_LIVES = 13;
constexpr int MAX_VALUE = 9999;  // money and score
constexpr int MAX_DECKS = 99;
constexpr int BALLOON_SUIT = 5;
constexpr int GRENADE_SUIT = 6;
enum CellState : std::uint8_t { COVERED = 0, CARD_SHOWN = 1, GRENADE_SHOWN = 2, BALLOON_SHOWN = 3 };

struct GameState {
    std::int16_t lives;
    std::int16_t money;
    std::int16_t score;
    std::int16_t won;
    std::int16_t over;  // set by game over, so that the play loop ends the game at once
};
extern GameState game;

struct ScreenState {
    std::uint8_t cell_suit[GRID][GRID];
    std::uint8_t cell_value[GRID][GRID];
    std::uint8_t cell_rank[GRID][GRID];
    std::uint8_t cell_state[GRID][GRID];
    std::uint8_t row_sum[GRID];
    std::uint8_t col_sum[GRID];
    std::uint8_t deck[52];
    std::uint8_t deal_pos;
};
extern ScreenState board;

void reset_game_state();
void clear_screen_state();
void deal_screen();
void deal_card(int row, int col);
// The blackjack sum of the uncovered cards among five cells' values and states.
int line_sum(const std::uint8_t values[GRID], const std::uint8_t states[GRID]);
void score_lines(int row, int col);
void finish_screen();
void end_screen_by_grenade();
void show_credits(int count);
void bonus_life();
bool bonus_life_due(int score);
void bonus_life_test();
std::string credit_text(int count);
void buy_life(int row, int col);
void game_over();
// The maxima, tested whenever their panel or row is drawn; each may set `won`.
void check_money_maximum();
void check_score_maximum();
void check_deck_maximum();
int deck_number(int score);

// ---- board and drawing ----
constexpr int GRID_X = 60;
constexpr int GRID_Y = 18;
constexpr int CELL_PITCH = 49;
inline int cell_x(int col) { return GRID_X + CELL_PITCH * col; }
inline int cell_y(int row) { return GRID_Y + CELL_PITCH * row; }
inline int life_x(int i) { return 590 - 35 * i; }
constexpr int LIFE_Y = 288;

void new_screen();
void click_cell(int row, int col);
void draw_board();
void draw_cell(int row, int col);
void draw_cell_frame(int row, int col, int colour);
void draw_card_face(int suit, int rank, int x, int y, bool on_ground = false);
void draw_sum_box(int sum, int x, int y);
void draw_score_panel();
void draw_money_panel();
void draw_lives();
void draw_deck_row();
void draw_row_sum_box(int row);
void draw_col_sum_box(int col);

// ---- pictures ----
// Frames and faces count from 0 here; callers with frame numbers from 1 subtract one.
enum CardFace { NUMBER_FACE, ACE_FACE, JACK_FACE, QUEEN_FACE, KING_FACE };
const Picture& card_face_picture(int suit, CardFace face);  // suit 1..4
const Picture& card_back_picture(int which);                // 0: back A, 1: back B
const Picture& glyph_picture(int n, bool light);            // n 0..10
const Picture& balloon_cell_picture(int frame);             // 0..11, a balloon frame on its card
const Picture& ace_sparkle_picture(int frame);              // 0..13
const Picture& grenade_picture();
const Picture& explosion_picture(int frame);  // 0..1
const Picture& debris_picture(int index);     // 0..5
const Picture& life_picture();
const Picture& life_sparkle_picture(int frame);  // 0..3
const Picture& life_vanish_picture(int frame);   // 0..9, '.' where the ground shows
const Picture& tank_picture(int frame);          // 0..3, '.' where the ground shows
const Picture& shot_picture(int frame);          // 0..14, '.' where the ground shows
const Picture& score_panel_picture();
const Picture& bank_panel_picture();
const Picture& deck_label_picture();
const Picture& credit_picture(int count);  // 0..10
constexpr int CREDIT_PICTURES = 11;

// The numbers of the 21 game's pictures in its store, in the picture sheet's order.
enum Cards21Picture : int {
    CARD_BACKS = 0,                      // A, B
    CARD_FACES = CARD_BACKS + 2,         // suits 1..4, each its CardFace order
    GLYPHS = CARD_FACES + 4 * 5,         // dark 0..10, then light 0..10
    BALLOON_CELLS = GLYPHS + 2 * 11,     // BALLOON_FRAMES
    ACE_SPARKLES = BALLOON_CELLS + 12,   // SPARKLE_FRAMES
    GRENADE = ACE_SPARKLES + 14,         //
    EXPLOSIONS = GRENADE + 1,            // small, large
    DEBRIS = EXPLOSIONS + 2,             // 6
    LIFE = DEBRIS + 6,                   //
    LIFE_SPARKLES = LIFE + 1,            // LIFE_SPARKLE_FRAMES
    LIFE_VANISHING = LIFE_SPARKLES + 4,  // 10
    TANKS = LIFE_VANISHING + 10,         // 4
    SHOTS = TANKS + 4,                   // 15
    SCORE_PANEL = SHOTS + 15,            //
    BANK_PANEL = SCORE_PANEL + 1,        //
    DECK_LABEL = BANK_PANEL + 1,         //
    CREDITS = DECK_LABEL + 1,            // CREDIT_PICTURES
    CARDS21_PICTURES = CREDITS + 11,
};

// Puts a picture of the store with a putimage mode; its transparent pixels put as `transparent_as`.
void put_picture(const Picture& picture, int x, int y, int operation, std::uint8_t transparent_as = 0);
// Puts only the picture's opaque pixels; the screen keeps the rest.
void put_masked(const Picture& picture, int x, int y);

// ---- animations and timers ----
struct Animations {
    std::uint16_t last_tick;
    std::int16_t tick_phase;
    std::uint8_t last_second;
    AnimationSlot balloon;
    AnimationSlot sparkle;
    std::int16_t life_frame;
    std::int16_t grenade_x, grenade_y;
    std::int16_t countdown;
    std::int16_t exploded;
};
extern Animations anim;

constexpr int SPARKLE_FRAMES = 14;
constexpr int LIFE_SPARKLE_FRAMES = 4;
constexpr int COUNTDOWN_START = 11;

void stop_screen_animations();
void draw_countdown(int value);
void explode_grenade();
void lose_life();
// The work buffer lose_life asks for; a test may shrink the heap so that it cannot be had.
constexpr unsigned long LOSE_LIFE_BUFFER_BYTES = 2000;

// ---- back-door word ----
struct Backdoor {
    char typed_word[16];
    std::int16_t typed_pos;
    std::int16_t backdoor_uses;
    std::int16_t wrong_keys;
};
extern Backdoor backdoor;

// Every record of the game back as a fresh program finds it (a test's fresh machine).
void reset_records();
extern const char backdoor_word[];
void backdoor_key(int c);
void backdoor_new_game();
// The clue notices by wrong-key count; nullptr where none is shown.
const char* wrong_key_notice(int wrong_keys);

}  // namespace cards21
