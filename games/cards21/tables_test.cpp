// The page texts and main menu of this program fit their windows.
#include "cards21.h"
#define PAGE_FIT_PROGRAM cards21::cards21_program
#include "page_fit.h"
