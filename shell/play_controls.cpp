// The controls every play screen shares: key click, help keys, notices, the button column, pause, boss.
#include <cstdio>

#include "bios_keys.h"
#include "graphics.h"
#include "message_box.h"
#include "mouse.h"
#include "pc.h"
#include "program.h"
#include "screen.h"
#include "shell.h"

namespace kit {

// Runs a play screen from its first frame to its end and draws the button column it is steered by.
// Each pass of run_play_loop ticks the animation, asks the game's events hook, then handles at
// most one key and one mouse press. Column drawing records its outline in play_state, and
// button_band later turns a pointer position into a button number from that outline, so the column
// must be drawn before clicks are taken. The running flag ends the loop and the paused flag holds
// back everything but RESUME; messages keeps the saved boxes that notices push and pop.
PlayState play_state;

static constexpr int common_buttons = 4;  // SOUND, PAUSE/RESUME, BOSS, EXIT
// The order is that of the faces in draw_button_faces, since a click is turned into one of these
// by its position alone.
enum CommonButton { SOUND, PAUSE, BOSS, EXIT };

static const char* const pause_text = "  GAME PAUSED.. SELECT -RESUME-  ";
static const char* const quit_text = " PRESS ESCAPE AGAIN TO QUIT ";
static constexpr int boss_text_colour = 7;

// The common captions, padded to the two widths the programs' columns have.
struct CommonCaptions {
    int width;
    const char* sound_off;
    const char* sound_on;
    const char* pause;
    const char* resume;
    const char* boss;
    const char* exit;
};
// clang-format off
static const CommonCaptions captions[] = {
    {11, " SOUND OFF ", " SOUND ON  ", "   PAUSE   ", "  RESUME   ", "   BOSS    ", "   EXIT    "},
    {12, "  SOUND OFF ", "  SOUND ON  ", "   PAUSE    ", "   RESUME   ", "    BOSS    ", "    EXIT    "},
};
// clang-format on

static const CommonCaptions& captions_for(int width) { return width <= captions[0].width ? captions[0] : captions[1]; }

// The first face gives the column its left and top edge; draw_button_faces takes right and bottom
// from the last one.
static void draw_face(int col, int width, const ButtonFace& face, bool first)
{
    colours.fill_colour = face.fill;
    message_box(col, face.row, width, face.text, Under::drawn_over);
    if (first) {
        play_state.button_column.left = messages.last_box_x1;
        play_state.button_column.top = messages.last_box_y1;
    }
}

// The common buttons follow the game's own, two text rows apart: if the last game button is on row
// 4, they stand on rows 6, 8, 10 and 12. With no game buttons they start on row 2. The captions
// name what a press will do, so SOUND OFF shows while sound is on.
void draw_button_faces(int col, int width, const ButtonFace* faces, int count)
{
    const CommonCaptions& c = captions_for(width);
    const int row = count > 0 ? faces[count - 1].row + 2 : 2;
    // clang-format off
    const ButtonFace common[common_buttons] = {
        {static_cast<std::int16_t>(row), sound_on.load() ? c.sound_off : c.sound_on, 1},
        {static_cast<std::int16_t>(row + 2), play_state.paused ? c.resume : c.pause, 1},
        {static_cast<std::int16_t>(row + 4), c.boss, 1},
        {static_cast<std::int16_t>(row + 6), c.exit, 1},
    };
    // clang-format on
    hide_cursor();
    for (int i = 0; i < count; ++i)
        draw_face(col, width, faces[i], i == 0);
    for (int i = 0; i < common_buttons; ++i)
        draw_face(col, width, common[i], count == 0 && i == 0);
    colours.fill_colour = 1;
    show_cursor();
    play_state.button_column.right = messages.last_box_x2;
    play_state.button_column.bottom = messages.last_box_y2;
}

// Counts bands from 0 at the top, or gives -1 when the point is on no button. The edges themselves
// do not count. With top 28, bottom 195 and 6 buttons a band is 168 / 6 = 28 high, so y 55 is band
// 0 and y 56 is band 1.
int button_band(int x, int y, int buttons)
{
    const ButtonColumn& c = play_state.button_column;
    if (buttons <= 0 || !(c.left < x && x < c.right && c.top < y && y < c.bottom))
        return -1;
    const int band_height = (c.bottom - c.top + 1) / buttons;
    if (band_height <= 0)
        return -1;
    const int band = (y - c.top) / band_height;
    // The division can leave rows over at the bottom, which would otherwise give a band past the
    // last button.
    return band < buttons ? band : -1;
}

// The cursor is put back to the top-left cell every time, so the text never starts lower down.
void boss_screen()
{
    if (the_program().traits.boss_hides_cursor)
        hide_cursor();
    // This wipes the play screen, so the caller has to have it drawn again; press_common_button
    // leaves that to the after_boss hook.
    cleardevice();
    pc::set_console_colour(boss_text_colour);
    pc::gotoxy(1, 1);
    pc::console_write(the_program().traits.boss_text);
    pc::console_write("\n");
    if (the_program().traits.boss_hides_cursor)
        show_cursor();
    wait_key_or_click();
}

void timed_notice(const char* text, int ms, Under under, bool wait_for_key)
{
    hide_cursor();
    message_box(0, 10, 0, text, under);
    pc::delay(static_cast<unsigned>(ms));
    if (wait_for_key)
        wait_key_or_click();
    // Only a saved box has a picture to put back; popping after a drawn-over one would take some
    // other box off the stack.
    if (under == Under::saved)
        message_box_pop();
    show_cursor();
}

void memory_notice()
{
    char text[48];
    std::snprintf(text, sizeof text, " MEMORY LEFT: %ld ", static_cast<long>(pc::farcoreleft()));
    timed_notice(text, 2000, Under::saved, false);
}

bool quit_confirmation()
{
    hide_cursor();
    message_box(0, 10, 0, quit_text, Under::saved);
    // Waits for one key and swallows it whatever it is, without the click that take_key makes.
    const int code = pc::bioskey(0);
    message_box_pop();
    show_cursor();
    return (code & 0xFF) == key::ASCII_ESC;
}

static void pause_game()
{
    // The flag is set before the buttons are drawn so that the caption reads RESUME. The red fill
    // comes after them, because drawing the column sets the fill back to blue.
    play_state.paused = 1;
    the_program().game.draw_buttons();
    colours.fill_colour = 4;
    hide_cursor();
    message_box(0, 10, 0, pause_text, Under::saved);
    show_cursor();
    colours.fill_colour = 1;
}

static void resume_game()
{
    play_state.paused = 0;
    hide_cursor();
    message_box_pop();
    show_cursor();
    the_program().game.draw_buttons();
}

static void press_common_button(int button, const PlayHooks& hooks)
{
    // While paused, PAUSE is the only button that works, as it is then RESUME.
    if (play_state.paused && button != PAUSE)
        return;
    switch (button) {
    case SOUND:
        sound_on.store(sound_on.load() ? 0 : 1);
        the_program().game.draw_buttons();
        // Without this wait the next pass would find the button still down and toggle the sound
        // back.
        wait_left_released();
        break;
    case PAUSE:
        if (play_state.paused)
            resume_game();
        else
            pause_game();
        wait_left_released();
        break;
    case BOSS:
        hide_cursor();
        boss_screen();
        if (hooks.after_boss)
            hooks.after_boss();
        show_cursor();
        break;
    case EXIT: play_state.running = 0; break;
    }
}

static void take_key(const PlayHooks& hooks)
{
    if (!pc::kbhit())
        return;
    // The key is taken even while paused, so it clicks but cannot act later on resuming.
    const int code = pc::bioskey(0);
    beep(250, 22);
    if (play_state.paused)
        return;
    switch (code) {
    case key::F1:
    case key::UP:
    case key::LEFT:
    case key::RIGHT:
    case key::DOWN: instructions_page(); break;
    case key::F2: memory_notice(); break;
    default: break;
    }
    // The low byte is the ASCII code. The switch above does not return, so F1, F2 and the arrows
    // still go on to on_key once their page or notice is gone; Enter and Esc never do.
    const int ascii = code & 0xFF;
    if (ascii == key::ASCII_ENTER)
        return;
    if (ascii == key::ASCII_ESC) {
        if (quit_confirmation())
            play_state.running = 0;
        return;
    }
    if (hooks.on_key)
        hooks.on_key(code);
}

static void take_click(const PlayHooks& hooks)
{
    if (!left_button_down())
        return;
    poll_mouse();
    // The game's own areas get the press first, even while paused, and a true result keeps it from
    // the buttons.
    if (hooks.click_areas && hooks.click_areas())
        return;
    // The hook may have taken long enough for the button to come up meanwhile.
    if (!left_button_down())
        return;
    const int band = button_band(mouse.last_mouse_x, mouse.last_mouse_y, hooks.game_buttons + common_buttons);
    if (band < 0)
        return;
    // With 2 game buttons, band 3 becomes common button 1, PAUSE.
    if (band >= hooks.game_buttons)
        press_common_button(band - hooks.game_buttons, hooks);
    else if (!play_state.paused && hooks.game_button)
        hooks.game_button(band);
}

// A game that ends while paused takes its pause notice with it, so the stack keeps no stale box.
static void drop_pause_notice()
{
    if (!play_state.paused)
        return;
    // The buttons are not redrawn as in resume_game, since run_play_loop paints the background
    // over them anyway.
    play_state.paused = 0;
    hide_cursor();
    message_box_pop();
    show_cursor();
}

void run_play_loop(const PlayHooks& hooks)
{
    // The click that chose Play may still be held and would otherwise press whatever lies under
    // the pointer.
    wait_buttons_released();
    play_state.running = 1;
    while (play_state.running) {
        the_program().game.animation_tick();
        // A true result ends the game at once, before this pass looks at keys or clicks. When a
        // key clears running instead, the click handling of that pass still runs.
        if (hooks.events && hooks.events()) {
            play_state.running = 0;
            break;
        }
        take_key(hooks);
        if (hooks.before_click)
            hooks.before_click();
        take_click(hooks);
    }
    drop_pause_notice();
    // Called while the last play picture is still on the screen, before the background covers it.
    if (hooks.at_end)
        hooks.at_end();
    paint_background();
}

}  // namespace kit
