// The back-door word: what counts as typing it, the notices at wrong-key counts, rewards, punishment.
#include <climits>

#include "cards21_test_machine.h"

namespace cards21 {

// Feeds strings to backdoor_key on the test machine, then checks the shared backdoor and game
// state. The parameterized cases cover matching and the wrong-key notices; the single tests cover
// progress across games, the counters' tops, reward, punishment and the win. A notice is
// recognised by the time it takes, since the key call returns only after it has been shown. Where
// a high count is needed, the test sets the counter directly instead of typing up to it.
static void type(const std::string& keys)
{
    for (char ch : keys)
        backdoor_key(ch == '~' ? 0 : static_cast<unsigned char>(ch));  // '~' stands for an extended key
}

// The three numbers are the state after the last key. A completed word leaves typed_pos at 0, not
// 8.
struct TypingCase {
    const char* name;
    const char* keys;
    int uses, wrong_keys, typed_pos;
};

class BackdoorTyping : public Cards21Machine, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(BackdoorTyping, MatchesTheWordFromItsFirstLetter)
{
    const TypingCase& c = GetParam();
    new_screen();
    type(c.keys);
    EXPECT_EQ(backdoor.backdoor_uses, c.uses);
    EXPECT_EQ(backdoor.wrong_keys, c.wrong_keys);
    EXPECT_EQ(backdoor.typed_pos, c.typed_pos);
}

// In MOON~BEAM the 0 fails at position 4, then B, E and A each fail against the first letter and
// the last M matches: four wrong keys, position 1.
INSTANTIATE_TEST_SUITE_P(Cards21, BackdoorTyping,
                         ::testing::Values(TypingCase{"upper_case", "MOONBEAM", 1, 0, 0},
                                           TypingCase{"lower_case", "moonbeam", 1, 0, 0},
                                           TypingCase{"mixed_case", "MoOnBeAm", 1, 0, 0},
                                           // The doubled M breaks the match and is not tried again as a first letter.
                                           TypingCase{"doubled_first_letter", "MMOONBEAM", 0, 7, 1},
                                           TypingCase{"wrong_key_then_word", "xMOONBEAM", 1, 1, 0},
                                           TypingCase{"unfinished", "MOONBEA", 0, 0, 7},
                                           TypingCase{"extended_key_breaks_it", "MOON~BEAM", 0, 4, 1},
                                           TypingCase{"twice", "MOONBEAMmoonbeam", 2, 0, 0},
                                           TypingCase{"digits_and_blanks_are_wrong", "1 2", 0, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cards21Machine, TypingPositionOutlivesTheGame)
{
    new_screen();
    type("MOON");
    // Clears the counts only. The position stays at 4, so BEAM is compared from the fifth letter
    // on and completes the word.
    backdoor_new_game();
    type("BEAM");
    EXPECT_EQ(backdoor.backdoor_uses, 1);
}

// ---- notices at exact wrong-key counts ----

struct NoticeCase {
    int count;  // the wrong-key count the key makes
    bool shown;
};

class WrongKeyNotice : public Cards21Machine, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(WrongKeyNotice, ShowsForThreeSecondsOnlyAtItsCount)
{
    const NoticeCase& c = GetParam();
    new_screen();
    const auto before = screen_pixels();
    // One short of the wanted count, so that the single x below, wrong at any position, reaches
    // it.
    backdoor.wrong_keys = static_cast<std::int16_t>(c.count - 1);
    const double start = now_ms();
    type("x");
    EXPECT_EQ(backdoor.wrong_keys, c.count);
    EXPECT_EQ(wrong_key_notice(c.count) != nullptr, c.shown);
    if (c.shown)
        EXPECT_GE(now_ms() - start, 3000.0);
    else
        EXPECT_LT(now_ms() - start, 100.0);
    EXPECT_EQ(screen_pixels(), before) << "the notice's ground comes back";
}

INSTANTIATE_TEST_SUITE_P(Cards21, WrongKeyNotice,
                         ::testing::Values(NoticeCase{1, false}, NoticeCase{24, false}, NoticeCase{25, true},
                                           NoticeCase{26, false}, NoticeCase{100, true}, NoticeCase{200, true},
                                           NoticeCase{300, true}, NoticeCase{500, true}, NoticeCase{800, true},
                                           NoticeCase{801, false}, NoticeCase{30000, false}),
                         [](const auto& info) { return "count_" + std::to_string(info.param.count); });

TEST(BackdoorClues, AreOwnLinesInTheNoticeStyle)
{
    std::set<std::string> texts;
    for (int count : {25, 100, 200, 300, 500, 800}) {
        // The counts listed must all have a notice in wrong_key_notice, because a string cannot be
        // built from its null result.
        const std::string text = wrong_key_notice(count);
        EXPECT_EQ(text.front(), ' ');
        EXPECT_EQ(text.back(), ' ');
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_LE(text.size(), 78u);
        texts.insert(text);
    }
    // The set drops duplicates, so six entries mean that no two notices share a text.
    EXPECT_EQ(texts.size(), 6u);
}

// ---- the counters stop at their top ----

TEST_F(Cards21Machine, WrongKeyCountStopsAtItsTopAndShowsNothingAgain)
{
    new_screen();
    backdoor.wrong_keys = INT16_MAX - 1;
    const double start = now_ms();
    // The first x brings the count to INT16_MAX and the other three must leave it there.
    type("xxxx");
    EXPECT_EQ(backdoor.wrong_keys, INT16_MAX);
    EXPECT_LT(now_ms() - start, 100.0) << "no notice after the count wrapped round";
}

TEST_F(Cards21Machine, UseCountStopsAtItsTopAndStillPunishes)
{
    new_screen();
    // A wrapped count would be negative, hence not above PUNISH_AFTER, and would reward: the score
    // would be 63 instead of 1.
    backdoor.backdoor_uses = INT16_MAX;
    game.score = 50;
    type("MOONBEAM");
    EXPECT_EQ(backdoor.backdoor_uses, INT16_MAX);
    EXPECT_EQ(game.score, 1);
}

// ---- rewards and punishment ----

TEST_F(Cards21Machine, TenUsesRewardThenTheEleventhPunishes)
{
    new_screen();
    for (int use = 1; use <= 10; ++use) {
        const double start = now_ms();
        type("MOONBEAM");
        EXPECT_GE(now_ms() - start, 2000.0);
    }
    // Ten rewards of 13 points and 21 money. A score of 130 is only the end of deck 10, so nothing
    // is won yet.
    EXPECT_EQ(game.score, 130);
    EXPECT_EQ(game.lives, 13);
    EXPECT_EQ(game.money, 210);
    EXPECT_EQ(game.won, 0);
    // Uncovers one cell, so that finding it covered afterwards shows that the punishment dealt a
    // new screen.
    board.cell_state[0][0] = CARD_SHOWN;
    type("MOONBEAM");
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.lives, 1);
    EXPECT_EQ(game.money, 1);
    EXPECT_EQ(board.cell_state[0][0], COVERED) << "a new screen";
    EXPECT_EQ(tones(100), 1);
}

TEST_F(Cards21Machine, RewardPastTheLastDeckWins)
{
    // Deck 99 ends at 99 * 13 = 1287, so 1280 lies in it and the reward's 13 points carry the
    // score into deck 100.
    game.score = 1280;
    new_screen();
    type("MOONBEAM");
    EXPECT_EQ(game.score, 1293);
    EXPECT_EQ(game.won, 1);
}

}  // namespace cards21
