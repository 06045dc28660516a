// Graphics start-up and shutdown, the colour scheme words and the patterned screen background.
#include "screen.h"

#include <cstdio>

#include "graphics.h"
#include "mouse.h"
#include "notices.h"
#include "pc.h"

namespace kit {

std::int16_t text_colour = 15;
std::int16_t fill_colour = 1;
std::int16_t title_text_colour = 2;
std::int16_t title_plate_colour = 15;
std::int16_t background_colour = 1;
std::int16_t background_pattern = CLOSE_DOT_FILL;
std::int16_t help_text_colour = 0;
std::int16_t help_fill_colour = 2;

std::int16_t graph_driver = 0;
std::int16_t graph_mode = 0;
std::int16_t graph_status = 0;
std::int16_t colour_count = 0;
std::int16_t max_x = 0;
std::int16_t max_y = 0;

// The second message is printed as data: its "100%" must reach the player as it stands.
static const char monitor_message[] =
    " SMALL PROBLEM: AN EGA OR VGA 640 x 350 MONITOR IS REQUIRED.\n"
    " This message should NOT appear if you have a VGA monitor...\n"
    "  if you have a VGA, it is not 100% IBM compatable.\n\n\n\n\n\n\n\n\n";

static void register_driver()
{
    if (registerbgidriver(EGAVGA_driver) < 0) {
        std::printf("\nERROR: Cannot register EGAVGA driver\n");
        std::fflush(stdout);
    }
}

// The program cannot run without its screen; the player is told why on the console.
[[noreturn]] static void fail_start()
{
    std::printf(" \n\nGraphics System Error: %s\n", grapherrormsg(graph_status));
    std::printf("%s", monitor_message);
    std::fflush(stdout);
    pc::exit(1);
}

static void open_device()
{
    int driver = graph_driver;
    int mode = graph_mode;
    initgraph(&driver, &mode, "");
    graph_status = static_cast<std::int16_t>(graphresult());
    if (graph_status != grOk)
        fail_start();
}

static void read_screen_facts()
{
    colour_count = static_cast<std::int16_t>(getmaxcolor() + 1);
    max_x = static_cast<std::int16_t>(getmaxx());
    max_y = static_cast<std::int16_t>(getmaxy());
}

void start_graphics()
{
    graph_driver = EGA64;
    graph_mode = EGA64HI;
    register_driver();
    open_device();
    read_screen_facts();
    settextstyle(0, 0, 1);
    settextjustify(0, 2);
    setactivepage(0);
    setvisualpage(0);
    cleardevice();
    setviewport(0, 0, max_x, max_y, 1);
    set_trouble_notice(window_trouble_notice);
    init_mouse();
    show_cursor();
}

void end_graphics() { closegraph(); }

void paint_background()
{
    hide_cursor();
    setfillstyle(background_pattern, background_colour);
    bar(0, 0, max_x, max_y);
    show_cursor();
}

void reset_screen_words()
{
    text_colour = 15;
    fill_colour = 1;
    title_text_colour = 2;
    title_plate_colour = 15;
    background_colour = 1;
    background_pattern = CLOSE_DOT_FILL;
    help_text_colour = 0;
    help_fill_colour = 2;
    graph_driver = 0;
    graph_mode = 0;
    graph_status = 0;
    colour_count = 0;
    max_x = 0;
    max_y = 0;
}

}  // namespace kit
