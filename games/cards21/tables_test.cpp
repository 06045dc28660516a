// The page texts and main menu of this program fit their windows.
#include "page_fit.h"
