// One-line framed message boxes with a 16-deep save stack.
#pragma once

#include <cstdint>

namespace kit {

struct MessageSlot {
    void* image;
    std::int16_t x;
    std::int16_t y;
};
constexpr int MESSAGE_STACK_SIZE = 16;
// The save stack and the box last drawn.
struct MessageStack {
    MessageSlot message_stack[MESSAGE_STACK_SIZE] = {};
    std::int16_t message_depth = 0;
    // Saving boxes asked for while all 16 slots were in use; each one's pop restores nothing.
    std::int16_t message_unsaved = 0;
    std::int16_t last_box_x1 = 0, last_box_y1 = 0, last_box_x2 = 0, last_box_y2 = 0;
};
extern MessageStack messages;

// What becomes of the screen under a box: saved on the stack, for message_box_pop to put back,
// or drawn over for good.
enum class Under { saved, drawn_over };
void message_box(int col, int row, int width, const char* text, Under under);
void message_box_pop();

}  // namespace kit
