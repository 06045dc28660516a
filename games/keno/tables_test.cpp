// The page texts and main menu of this program fit their windows.
#include "keno.h"
#define PAGE_FIT_PROGRAM keno::keno_program
#include "page_fit.h"
