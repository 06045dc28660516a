// Graphics start-up and shutdown, the colour scheme words and the patterned screen background.
#include "screen.h"

#include <cstdio>

#include "graphics.h"
#include "menu.h"
#include "message_box.h"
#include "mouse.h"
#include "notices.h"
#include "pc.h"
#include "windows.h"

namespace kit {

Colours colours;
GraphicsWords graphics;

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
    std::printf(" \n\nGraphics System Error: %s\n", grapherrormsg(graphics.graph_status));
    std::printf("%s", monitor_message);
    std::fflush(stdout);
    pc::exit(1);
}

static void open_device()
{
    int driver = graphics.graph_driver;
    int mode = graphics.graph_mode;
    initgraph(&driver, &mode, "");
    graphics.graph_status = static_cast<std::int16_t>(graphresult());
    if (graphics.graph_status != grOk)
        fail_start();
}

static void read_screen_facts()
{
    graphics.colour_count = static_cast<std::int16_t>(getmaxcolor() + 1);
    graphics.max_x = static_cast<std::int16_t>(getmaxx());
    graphics.max_y = static_cast<std::int16_t>(getmaxy());
}

void start_graphics()
{
    graphics.graph_driver = EGA64;
    graphics.graph_mode = EGA64HI;
    register_driver();
    open_device();
    read_screen_facts();
    settextstyle(0, 0, 1);
    settextjustify(0, 2);
    setactivepage(0);
    setvisualpage(0);
    cleardevice();
    setviewport(0, 0, graphics.max_x, graphics.max_y, 1);
    set_trouble_notice(window_trouble_notice);
    init_mouse();
    show_cursor();
}

void end_graphics() { closegraph(); }

void paint_background()
{
    hide_cursor();
    setfillstyle(colours.background_pattern, colours.background_colour);
    bar(0, 0, graphics.max_x, graphics.max_y);
    show_cursor();
}

void reset_toolkit_records()
{
    colours = Colours{};
    graphics = GraphicsWords{};
    mouse = MouseWords{};
    messages = MessageStack{};
    box = BoxGeometry{};
    help = HelpFile{};
}

}  // namespace kit
