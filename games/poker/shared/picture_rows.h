// The rows the shared pictures are made from, kept in shared_pictures.cpp.
#pragma once

#include "sign_and_dancers.h"

namespace poker_shared {

extern const char* const deal_sign_rows;
extern const char* const done_sign_rows;
extern const char* const dancer_rows[DANCER_STEPS];
extern const char* const bet_button_labels[6];
extern const char* const bet_button_rows[6];

}  // namespace poker_shared
