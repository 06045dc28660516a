// One-line framed message boxes and the stack of screens saved under them.
#include "message_box.h"

#include <cstring>

#include "graphics.h"
#include "mouse.h"
#include "notices.h"
#include "pc.h"
#include "screen.h"
#include "windows.h"

namespace kit {

MessageStack messages;

static constexpr int SCREEN_COLUMNS = 80;
static constexpr int BORDER = 8;

struct BoxPlace {
    int c;  // cell column of the box
    int w;  // width in cells
};

static BoxPlace place_box(int col, int width, const char* text)
{
    BoxPlace p{col, static_cast<int>(std::strlen(text)) + 1};
    if (width > p.w)
        p.w = width + 1;
    if (width == 0) {
        p.c = (SCREEN_COLUMNS - p.w) / 2;
        if (p.c != 0) {
            --p.c;
            ++p.w;
        }
    }
    return p;
}

static void set_last_box(const BoxPlace& p, int row)
{
    messages.last_box_x1 = static_cast<std::int16_t>(CELL_WIDTH * p.c + 1);
    messages.last_box_y1 = static_cast<std::int16_t>(CELL_HEIGHT * row);
    messages.last_box_x2 = static_cast<std::int16_t>(CELL_WIDTH * p.c + CELL_WIDTH * p.w + 16);
    messages.last_box_y2 = static_cast<std::int16_t>(CELL_HEIGHT * row + 27);
}

// Pushes the screen under the last box. A request that cannot be saved still takes its place on
// the stack (an empty slot, or a count once all slots are in use), so that its own pop restores
// nothing instead of an older box's screen. False when memory ran out: the box is not drawn then.
static bool push_box_background()
{
    if (messages.message_depth >= MESSAGE_STACK_SIZE || messages.message_stack[messages.message_depth].image) {
        if (messages.message_unsaved < INT16_MAX)
            ++messages.message_unsaved;
        return true;
    }
    MessageSlot& slot = messages.message_stack[messages.message_depth];
    void* block = pc::farmalloc(
        imagesize(messages.last_box_x1, messages.last_box_y1, messages.last_box_x2, messages.last_box_y2));
    ++messages.message_depth;
    if (!block) {
        no_memory_notice();
        return false;
    }
    hide_cursor();
    getimage(messages.last_box_x1, messages.last_box_y1, messages.last_box_x2, messages.last_box_y2, block);
    slot = MessageSlot{block, messages.last_box_x1, messages.last_box_y1};
    return true;
}

static void draw_box_face(int text_x, const char* text)
{
    const int x1 = messages.last_box_x1, y1 = messages.last_box_y1, x2 = messages.last_box_x2,
              y2 = messages.last_box_y2;
    setfillstyle(SOLID_FILL, colours.fill_colour);
    bar(x1 + BORDER, y1 + BORDER, x2 - BORDER, y2 - BORDER);
    setcolor(7);
    for (int i = 0; i < BORDER; ++i)
        rectangle(x1 + i, y1 + i, x2 - i, y2 - i);
    setcolor(0);
    rectangle(x1, y1, x2, y2);
    rectangle(x1 + 7, y1 + 7, x2 - 7, y2 - 7);
    setcolor(15);
    line(x1, y1, x2 - 1, y1);
    line(x1, y1, x1, y2 - 1);
    line(x1 + 7, y2 - 7, x2 - 7, y2 - 7);
    line(x2 - 7, y1 + 7, x2 - 7, y2 - 7);
    setcolor(colours.text_colour);
    outtextxy(text_x, y1 + 10, text);
}

void message_box(int col, int row, int width, const char* text, Under under)
{
    const BoxPlace p = place_box(col, width, text);
    set_last_box(p, row);
    if (under == Under::saved && !push_box_background())
        return;
    hide_cursor();
    draw_box_face(CELL_WIDTH * p.c + 13, text);
    show_cursor();
}

void message_box_pop()
{
    if (messages.message_unsaved > 0) {
        --messages.message_unsaved;
        return;
    }
    if (messages.message_depth == 0)
        return;
    MessageSlot& slot = messages.message_stack[--messages.message_depth];
    if (!slot.image)
        return;
    hide_cursor();
    putimage(slot.x, slot.y, slot.image, COPY_PUT);
    pc::farfree(slot.image);
    slot.image = nullptr;
    show_cursor();
}

}  // namespace kit
