// The game shell: program entry, shell services, information pages and the play-screen controls.
#pragma once

#include <cstdint>

#include "sound_switch.h"

// ---- shell services ----
struct JingleNote {
    std::int16_t hz;
    std::int16_t ms;
};
extern const JingleNote jingle_table[5][7];  // six notes and an end mark (hz 0)

int wait_key_or_click();
void beep(int hz, int ms);
void play_jingle(int n);
void timed_notice(const char* text, int ms, int save, int wait);

// ---- program entry: start-up, main menu loop, goodbye ----
void program_entry();

// ---- information pages ----
void title_screen();
void instructions_page();
void message_page();
void mouse_error_page();

// ---- play-screen controls ----
extern std::int16_t running;
extern std::int16_t paused;
struct ButtonColumn {
    std::int16_t left, top, right, bottom;
};
extern ButtonColumn button_column;

void boss_screen();
void memory_notice();
int quit_confirmation();

// ---- what each game provides (bound at link time) ----
void play_game();
void animation_tick();
void draw_buttons();
