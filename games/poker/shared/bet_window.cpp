// The shared bet window: builds a new bet from zero, taking every amount from the money at once.
#include "bet_window.h"

#include <cstdio>
#include <vector>

#include "graphics.h"
#include "mouse.h"
#include "pc.h"
#include "picture_rows.h"
#include "shell.h"
#include "sign_and_dancers.h"
#include "windows.h"

namespace poker_shared {

using namespace kit;

namespace {

constexpr int GRID_X = 138, GRID_Y = 84;  // the corner of number 1
constexpr int CELL_W = 31, CELL_H = 12;
constexpr int BUTTON_W = 55, BUTTON_H = 10;

enum ButtonLook { PLUS_100_ON, PLUS_100_OFF, PLUS_1000_ON, PLUS_1000_OFF, OK_ON, OK_OFF, BUTTON_LOOKS };

}  // namespace

static_assert(BUTTON_LOOKS == 6, "one picture a look");

static const Image& button_image(int look) { return shared_image(BET_BUTTONS + look); }

void bet_window_pictures(PictureList& out)
{
    PictureList shared;
    poker_shared_pictures(shared);
    out.insert(out.end(), shared.begin() + BET_BUTTONS, shared.end());
}

bool bet_amount_allowed(const BetAccount& account, int amount)
{
    return static_cast<std::uint32_t>(amount) <= account.money && account.bet + amount <= MAX_BET;
}

void bet_grid_corner(int amount, int& x, int& y)
{
    x = GRID_X + CELL_W * ((amount - 1) % 10);
    y = GRID_Y + CELL_H * ((amount - 1) / 10);
}

// The cell drawn under the pointer: a press on a cell's last pixel counts to the cell it shows.
int bet_grid_value(int x, int y)
{
    if (x < GRID_X || y < GRID_Y)
        return 0;
    const int column = (x - (GRID_X - 1)) / CELL_W;
    const int row = (y - (GRID_Y - 1)) / CELL_H;
    if (column > 9)
        return 0;
    const int value = 10 * row + column + 1;
    return value < 100 ? value : 0;
}

static void set_region(int i, int x1, int y1, int x2, int y2)
{
    mouse.hit_regions[i] = HitRegion{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                     static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

static void draw_grid_cell(const BetAccount& account, const BetWindowHooks& hooks, int amount)
{
    int bx, by;
    bet_grid_corner(amount, bx, by);
    setcolor(15);
    line(bx, by, bx + 29, by);
    line(bx + 29, by, bx + 29, by + 9);
    setcolor(0);
    line(bx, by, bx, by + 10);
    line(bx, by + 10, bx + 28, by + 10);
    setfillstyle(SOLID_FILL, bet_amount_allowed(account, amount) ? 2 : 4);
    bar(bx + 1, by + 1, bx + 28, by + 9);
    if (amount < 10) {
        hooks.put_digit(amount, bx + 8, by + 2);
    } else {
        hooks.put_digit(amount / 10, bx + 2, by + 2);
        hooks.put_digit(amount % 10, bx + 14, by + 2);
    }
}

static void draw_grid(const BetAccount& account, const BetWindowHooks& hooks)
{
    for (int amount = 1; amount <= 99; ++amount)
        draw_grid_cell(account, hooks, amount);
    int x100, y100;
    bet_grid_corner(100, x100, y100);
    set_region(BET_GRID_REGION, GRID_X, GRID_Y, x100 + 29, y100 + CELL_H);
}

// The three buttons sit under the grid: +100 at its left, +1000 in its middle, OK at its right.
static void draw_buttons_row(const BetAccount& account)
{
    const HitRegion& grid = mouse.hit_regions[BET_GRID_REGION];
    const int y = grid.y2 + 8;
    const int xs[3] = {grid.x1, (grid.x2 - grid.x1) / 2 + grid.x1 - 28, grid.x2 - BUTTON_W};
    const int looks[3] = {bet_amount_allowed(account, 100) ? PLUS_100_ON : PLUS_100_OFF,
                          bet_amount_allowed(account, 1000) ? PLUS_1000_ON : PLUS_1000_OFF,
                          account.bet != 0 ? OK_ON : OK_OFF};
    for (int i = 0; i < 3; ++i) {
        putimage(xs[i], y, button_image(looks[i]).data(), COPY_PUT);
        set_region(BET_PLUS_100_REGION + i, xs[i], y, xs[i] + BUTTON_W, y + BUTTON_H);
    }
}

static void take(BetAccount& account, int amount)
{
    account.bet = static_cast<std::int16_t>(account.bet + amount);
    account.money -= static_cast<std::uint32_t>(amount);
    ++account.bet_taken;
}

static void offer(BetAccount& account, int amount)
{
    if (bet_amount_allowed(account, amount))
        take(account, amount);
    else
        beep(200, 200);
}

enum class Press { key, right, left };

// A press still held from the click that opened the window does not count.
static Press wait_press()
{
    wait_buttons_released();
    for (;;) {
        if (pc::kbhit()) {
            pc::bioskey(0);
            return Press::key;
        }
        if (left_button_down())
            return Press::left;
        if (right_button_down()) {
            wait_buttons_released();
            return Press::right;
        }
    }
}

// Acts on a left press; false when the press closes the window. A press on the grid's empty
// place of 100 makes no sound at all.
static bool act_on_press(BetAccount& account)
{
    poll_mouse();
    bool open = true;
    if (in_hit_region(BET_GRID_REGION)) {
        const int value = bet_grid_value(mouse.last_mouse_x, mouse.last_mouse_y);
        if (value == 0)
            return true;
        offer(account, value);
    } else if (in_hit_region(BET_PLUS_100_REGION)) {
        offer(account, 100);
    } else if (in_hit_region(BET_PLUS_1000_REGION)) {
        offer(account, 1000);
    } else if (in_hit_region(BET_OK_REGION)) {
        if (account.bet == 0)
            beep(600, 200);
        open = false;
    }
    beep(400, 40);
    wait_left_released();
    return open;
}

// A bet taken through the window and not yet settled is given back, so that it is never lost
// when the game has cleared the count of openings in between (a new deal after the boss screen).
static void give_back_standing_bet(BetAccount& account, const BetWindowHooks& hooks)
{
    if (account.bet_window_opens == 0 && account.bet_taken == 0)
        return;
    account.money += static_cast<std::uint32_t>(account.bet);
    account.bet = 0;
    hooks.draw_money();
}

void select_bet(BetAccount& account, const BetWindowHooks& hooks)
{
    give_back_standing_bet(account, hooks);
    save_background(BET_WINDOW, BoxTable::windows);
    draw_window(BET_WINDOW);
    ++account.bet_window_opens;
    account.bet = 0;
    bool grid_drawn = false;
    bool open = true;
    while (open) {
        hide_cursor();
        hooks.draw_bet();
        hooks.draw_money();
        if (!grid_drawn || account.money < 100 || account.bet + 99 > MAX_BET) {
            draw_grid(account, hooks);
            grid_drawn = true;
        }
        draw_buttons_row(account);
        show_cursor();
        const Press press = wait_press();
        open = press == Press::left && act_on_press(account);
    }
    if (account.bet_taken != 0) {
        hide_cursor();
        hooks.draw_bet();
        hooks.draw_money();
        show_cursor();
    }
    restore_background(BET_WINDOW, BoxTable::windows);
}

}  // namespace poker_shared
