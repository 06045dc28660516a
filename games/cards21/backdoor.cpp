// The 21 game's back-door word: typed during play it rewards, too often it punishes, wrong keys earn clues.
#include <cstdint>
#include <cstring>
#include <strings.h>

#include "cards21.h"
#include "cards21_game.h"
#include "shell.h"

namespace cards21 {

// Matches keys one at a time against the word in backdoor_key, keeping the progress and two counts
// in the shared backdoor state. A mismatch sets the progress back to the first letter and raises
// the wrong-key count, which brings up a notice at certain values. A full match raises the use
// count, which decides between reward and punishment. A new game clears both counts but leaves the
// progress alone.
const char backdoor_word[] = "MOONBEAM";
static constexpr int WORD_LENGTH = 8;
static constexpr int PUNISH_AFTER = 10;

Backdoor backdoor = {};

// At program start only: a word begun in one game may be finished in the next.
void backdoor_restart()
{
    std::memset(backdoor.typed_word, 0, sizeof backdoor.typed_word);
    backdoor.typed_pos = 0;
}

void backdoor_new_game()
{
    backdoor.backdoor_uses = 0;
    backdoor.wrong_keys = 0;
}

// The counters stop at their top instead of wrapping round to counts that were already shown.
static void count_up(std::int16_t& counter)
{
    if (counter < INT16_MAX)
        ++counter;
}

const char* wrong_key_notice(int wrong_keys)
{
    switch (wrong_keys) {
    case 25: return " YOU ARE ON THE RIGHT TRACK ";
    case 100: return " CLUE 2: IT SHINES IN THE DARK OF NIGHT ";
    case 200: return " CLUE 3: IT IS LIGHT, BUT NOT FROM THE SUN ";
    case 300: return " CLUE 4: THE MOON SENDS IT DOWN TO EARTH ";
    case 500: return " CLUE 5: MOON + A RAY OF LIGHT, IN ONE WORD ";
    case 800: return " WRITE DOWN THE CLUES AND THINK ABOUT IT ";
    default: return nullptr;
    }
}

static const char* use_notice(int uses)
{
    if (uses <= 2)
        return " ALL HAIL TO OUR MASTER...     MOONBEAM!   ";
    if (uses <= 6)
        return " Don't abuse your power, OH GREAT ONE! ";
    if (uses <= 8)
        return " You are abusing your power, OH EXALTED ONE! ";
    return " I will PUNISH you soon, OH POWERFUL ONE! ";
}

static void punish()
{
    timed_notice(" I have SLAPPED you DOWN, OH GREAT MASTER! ", 2000, Under::saved, false);
    beep(100, 1000);
    // Set before new_screen, whose draw_board reads all three for the panels, lives and deck row.
    // The use count stays as it is, so each further word in this game punishes again.
    game.score = 1;
    game.lives = 1;
    game.money = 1;
    new_screen();
}

static void reward()
{
    timed_notice(use_notice(backdoor.backdoor_uses), 2000, Under::saved, false);
    game.score = static_cast<std::int16_t>(game.score + 13);
    if (game.lives < MAX_LIVES)
        ++game.lives;
    draw_money_panel();
    draw_score_panel();
    draw_lives();
    // Also runs check_deck_maximum, so the 13 added above can win: 1280 becomes 1293, which lies
    // in deck 100.
    draw_deck_row();
    game.money = static_cast<std::int16_t>(game.money + 21);
    draw_money_panel();
}

static void word_completed()
{
    // Left at 8, the position would put the next key past the word's last letter.
    backdoor_restart();
    count_up(backdoor.backdoor_uses);
    if (backdoor.backdoor_uses > PUNISH_AFTER)
        punish();
    else
        reward();
}

static void wrong_key()
{
    backdoor.typed_pos = 0;
    count_up(backdoor.wrong_keys);
    if (const char* notice = wrong_key_notice(backdoor.wrong_keys))
        timed_notice(notice, 3000, Under::saved, false);
}

void backdoor_key(int c)
{
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const int pos = backdoor.typed_pos;
    backdoor.typed_word[pos] = u;
    backdoor.typed_pos = static_cast<std::int16_t>(pos + 1);
    // Ends the text so that a partial word compares unequal below. At position 7 this writes index
    // 8, so the array needs nine bytes.
    backdoor.typed_word[pos + 1] = 0;
    if (u != backdoor_word[pos]) {
        wrong_key();
        return;
    }
    if (strncasecmp(backdoor.typed_word, backdoor_word, WORD_LENGTH) == 0)
        word_completed();
}

}  // namespace cards21
