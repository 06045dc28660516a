// The page texts and main menu of this program fit their windows.
#include "poker.h"
#define PAGE_FIT_PROGRAM poker::poker_program
#include "page_fit.h"
