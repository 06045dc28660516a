// Page lines the three programs share, as string pieces their tables put together.
#pragma once

namespace kit {

// The makers (a small shareware house; every name, address and number here is invented).
#define ZANTOR_AUTHOR "Orla Wren"
#define ZANTOR_MAKER "Quillibrand Softworks"
#define ZANTOR_STREET "77 Tinkerbrook Lane"
#define ZANTOR_CITY "Fennick Falls, WA 98999"
#define ZANTOR_FAX "FAX : (555) 555-0142"
#define ZANTOR_BBS1 "BBS1: (555) 555-0187  2400 baud"
#define ZANTOR_BBS2 "BBS2: (555) 555-0193  9600 baud"

// Title block: the first line; line 3 keeps columns 9 to 14 free for the emblem.
#define TITLE_FIRST_LINE "   ========== The Ancient games of ZANTOR ==========\n"
#define TITLE_YEAR_LINE(year, name, version) "  (c)" year "       " ZANTOR_MAKER " " name " " version "\n"
// clang-format off
#define TITLE_MAKER_LINES                                  \
    "        by " ZANTOR_AUTHOR " and Tobias Fenn\n"      \
    "        " ZANTOR_MAKER "\n"                           \
    "        " ZANTOR_STREET "\n"                          \
    "        " ZANTOR_CITY "\n"                            \
    "        " ZANTOR_FAX "\n"                             \
    "        " ZANTOR_BBS1 "\n"                            \
    "        " ZANTOR_BBS2 "\n"                            \
    "    ----- ENJOY THIS AND OTHER ZANTOR GAMES!! -----\n" \
    "    \n"                                               \
    "\n"                                                   \
    "        Press any KEY or MOUSE Button to BEGIN"
// clang-format on

#define INSTRUCTIONS_SIGNATURE "                          -" ZANTOR_AUTHOR "   ZANTOR MASTER."

// Message page pieces.
#define MESSAGE_THANKS "    Thank you for playing the ZANTOR GAMES.\n"
// clang-format off
#define MESSAGE_CONTRIBUTION                               \
    "    A contribution of any amount you feel these\n"    \
    "    programs are worth will be appreciated.\n"
// clang-format on
// clang-format off
#define MESSAGE_ADDRESS                                    \
    "        " ZANTOR_MAKER "\n"                           \
    "        ZANTOR GAMES\n"                               \
    "        " ZANTOR_STREET "\n"                          \
    "        " ZANTOR_CITY "\n"
// clang-format on
// clang-format off
#define MESSAGE_PRINTER                                    \
    "    If you have a Laser Printer, you will like\n"     \
    "    our other Shareware programs. Call our BBS.\n"
// clang-format on
// clang-format off
#define MESSAGE_NUMBERS                                    \
    "        " ZANTOR_FAX "\n"                             \
    "        " ZANTOR_BBS1 "\n"                            \
    "        " ZANTOR_BBS2
// clang-format on

// The order of the message page in ZANTOR II and III, ending with a line feed.
// clang-format off
#define MESSAGE_LATER_ORDER \
    MESSAGE_THANKS "\n" MESSAGE_CONTRIBUTION "\n" MESSAGE_PRINTER "\n" MESSAGE_ADDRESS "\n" MESSAGE_NUMBERS "\n"
// clang-format on

// The boss screen's sheet: heading, the part with blank lines 7 and 9, the columns, the total.
// clang-format off
#define BOSS_HEAD                                                             \
    "\n"                                                                      \
    "\n"                                                                      \
    "WORKING.....PLEASE WAIT\n"                                               \
    "\n"                                                                      \
    " FILE MENU        CALCULATIONS       NEW CUSTOMER    ORDERS  \n"        \
    "------------- ------------------- ----------------- ---------\n"
// clang-format on
#define BOSS_FIRST_FIGURE "  $8,256.29        $9,231.99    \n"
#define BOSS_SECOND_FIGURE "  $6,442.31       $11,553.82    \n"
// clang-format off
#define BOSS_COLUMNS                                                          \
    "                                     $2,672.27       $124.62\n"         \
    "                                     $3,275.37       $528.82\n"         \
    "                                     $8,536.80       $125.52\n"         \
    "                                     $3,408.01       $265.89\n"         \
    "------------- ------------------- ----------------- --------\n"
// clang-format on
#define BOSS_TAIL "\n\n\n\n\n\n\n"

}  // namespace kit
