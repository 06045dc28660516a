// The page text that is the same in all three programs.
#include "program.h"

namespace kit {

// Holds the page text for a missing mouse driver as one string joined from adjacent literals;
// program.h must stay included, because its extern declaration gives this const pointer a name
// that other files can link to.
const char* const mouse_error_text =
    "     ========== MOUSE DRIVER ERROR ==========\n"
    "\n"
    "  ZANTOR cannot find your mouse driver!\n"
    "  Possible solutions:\n"
    "  * Buy a MOUSE! They are $17 thru mail-order.\n"
    "  * Your AUTOEXEC.BAT did not LOAD MOUSE.COM.\n"
    "  * Your TAIWANESE MOUSE is NOT COMPATABLE\n"
    "    with the standard MICROSOFT(tm) spec.\n"
    "  * Have your IBM GURU friend help you.\n"
    "  * Get a Microsoft(tm) or Logitech(tm) mouse.\n"
    " \n"
    "  You Cannot play ZANTOR until this message\n"
    "   goes away when you select - PLAY ZANTOR.\n"
    " \n"
    "         - press any key to continue -\n";

}  // namespace kit
