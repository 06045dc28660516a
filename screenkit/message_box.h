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
extern MessageSlot message_stack[MESSAGE_STACK_SIZE];
extern std::int16_t message_depth;
// Saving boxes asked for while all 16 slots were in use; each one's pop restores nothing.
extern std::int16_t message_unsaved;
extern std::int16_t last_box_x1, last_box_y1, last_box_x2, last_box_y2;

void message_box(int col, int row, int width, const char* text, int save);
void message_box_pop();

// Forgets every slot (after pc::reset_machine has taken the far heap back).
void reset_message_words();

}  // namespace kit
