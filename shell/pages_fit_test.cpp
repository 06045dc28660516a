// The page texts and main menu of ZANTOR II, whose tables the shell tests link, fit their windows.
#include "page_fit.h"
