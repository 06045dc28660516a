// ZANTOR II played through the headless host: the start, DEAL, buying cards, STAND, the bet
// window from the play screen, BOSS, the tune keys and the money limit.
#include "poker_test_machine.h"

#include "sign_and_dancers.h"

namespace poker {

namespace {

using PokerPlay = PokerMachine;

TEST_F(PokerPlay, StartsFaceDownWithTheDealSignAndBettingButtons)
{
    ASSERT_TRUE(run(to_play));
    EXPECT_EQ(game.account.money, 5000u);
    EXPECT_EQ(game.account.bet, 100);
    EXPECT_EQ(game.face_down, 1);
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            EXPECT_TRUE(shows(picture("card back"), cell_x(c), cell_y(r))) << r << "," << c;
    EXPECT_TRUE(shows(sign_picture(SignWord::deal), 300, 50));
    // STAND red, CHANGE BET green, inside their message boxes.
    EXPECT_GT(count_colour(516, 31, 629, 52, 4), 1000);
    EXPECT_GT(count_colour(516, 59, 629, 80, 2), 800);
    EXPECT_TRUE(shows_digit(5, 518 + 12 * 4, 285));
    EXPECT_TRUE(shows_digit(1, 572 + 12 * 1, 245));
}

struct DealCase {
    const char* name;
    std::uint32_t money;
    std::int16_t bet, bet_taken;
    std::uint32_t money_after;
    std::int16_t bet_after;
};
class DealCases : public PokerMachine, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealCases, DealTakesTheBetUnlessTheWindowTookItAlready)
{
    const DealCase& c = GetParam();
    at(1650, [&c] {
        game.account.money = c.money;
        game.account.bet = c.bet;
        game.account.bet_taken = c.bet_taken;
    });
    ASSERT_TRUE(run(to_play + deal));
    EXPECT_EQ(game.face_down, 0);
    EXPECT_EQ(game.account.money, c.money_after);
    EXPECT_EQ(game.account.bet, c.bet_after);
    EXPECT_EQ(game.account.bet_taken, 0);
    int shown = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c2 = 0; c2 < COLUMNS; ++c2)
            shown += !shows(picture("card back"), cell_x(c2), cell_y(r));
    EXPECT_EQ(shown, 25);
    // The labels the deal implies: row codes 0, 3, 7, 2, 8 on this clock.
    const int codes[ROWS] = {0, 3, 7, 2, 8};
    for (int r = 0; r < ROWS; ++r)
        EXPECT_EQ(hands.row_hand[r], codes[r]) << r;
    EXPECT_GT(count_colour(280, 28 + 56 * 4 + 4, 440, 28 + 56 * 4 + 20, 10), 500) << "FULL HOUSE in light green";
    EXPECT_GT(count_colour(280, 28 + 4, 440, 28 + 20, 12), 500) << "POSSIBLE PAIR in light red";
}

// clang-format off
const DealCase deal_cases[] = {
    {"standing_bet", 5000, 100, 0, 4900, 100},
    {"bet_cut_down_to_the_money", 60, 100, 0, 0, 60},
    {"no_money_plays_for_nothing", 0, 100, 0, 0, 0},
    {"bet_from_the_window_not_taken_again", 4000, 1000, 3, 4000, 1000},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Deal, DealCases, ::testing::ValuesIn(deal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PokerPlay, BigHandIsSortedAndFramedGreen)
{
    ASSERT_TRUE(run(to_play + deal));
    // K K K 8 8 in display order: the kings first, lower suit first.
    const int suits[5] = {1, 3, 4, 1, 2}, ranks[5] = {13, 13, 13, 8, 8};
    for (int c = 0; c < COLUMNS; ++c) {
        EXPECT_EQ(board.cell_suit[4][c], suits[c]) << c;
        EXPECT_EQ(board.cell_rank[4][c], ranks[c]) << c;
        EXPECT_EQ(pixel(cell_x(c) - 4, cell_y(4) + 16), 2) << "green frame " << c;
        EXPECT_EQ(pixel(cell_x(c) - 4, cell_y(3) + 16), 7) << "grey frame " << c;
    }
    EXPECT_TRUE(shows(picture("king of spades"), cell_x(0), cell_y(4), 1));
}

TEST_F(PokerPlay, ReplacingACardOfTheFullHouseBreaksItGreyWithJingleAndBeeps)
{
    // K K K 8 8 on this clock; the fifth card, 8 of diamonds, gives way to the queen of spades.
    ASSERT_TRUE(run(to_play + deal + "wait 3000\n" + click_card(4, 4) + "wait 1500\n"));
    EXPECT_EQ(hands.row_hand[4], THREE_OF_A_KIND);
    EXPECT_EQ(board.cell_suit[4][4], 1);
    EXPECT_EQ(board.cell_rank[4][4], 12);
    for (int c = 0; c < COLUMNS; ++c)
        EXPECT_EQ(pixel(cell_x(c) - 4, cell_y(4) + 16), 7) << "grey frame " << c;
    EXPECT_EQ(lengths_of(240).size(), 5u);
    const std::vector<unsigned> notes = notes_from(4900);
    const unsigned jingle_2[] = {500, 480, 460, 440, 420, 400};
    EXPECT_NE(std::search(notes.begin(), notes.end(), std::begin(jingle_2), std::end(jingle_2)), notes.end())
        << "jingle 2 in " << ::testing::PrintToString(notes);
    EXPECT_GT(count_colour(280, 28 + 56 * 4 + 4, 440, 28 + 56 * 4 + 20, 14), 500) << "THREE OF A KIND in yellow";
}

TEST_F(PokerPlay, TwentySevenCardsAreSoldAndTheTwentyEighthRefused)
{
    ASSERT_TRUE(run(to_play + deal + repeat(28, click_card(0, 0))));
    EXPECT_EQ(board.discard_count, MAX_DISCARDS);
    EXPECT_EQ(hands.deck_next, 52);
    EXPECT_EQ(game.account.money, 4900u - 270u);
    const std::vector<double> long_beeps = lengths_of(200);
    ASSERT_EQ(long_beeps.size(), 1u);
    EXPECT_NEAR(long_beeps[0], 400, 2);
    EXPECT_GT(count_colour(516, 31, 629, 52, 10), 1000) << "STAND lit green";
    // The 27th replaced card lies at x = 3: a white face there, and the background left of it.
    EXPECT_GT(count_colour(4, 309, 33, 338, 15), 300);
    EXPECT_EQ(count_colour(0, 309, 2, 338, 15), 0);
}

TEST_F(PokerPlay, ThePixelColumnRightOfTheFifthCardBuysNothing)
{
    std::uint8_t before[COLUMNS] = {};
    at(3300, [&before] {
        for (int c = 0; c < COLUMNS; ++c)
            before[c] = board.cell_rank[0][c];
    });
    ASSERT_TRUE(run(to_play + deal + "wait 100\n" + click_card(0, 0, 255 - 18)));
    EXPECT_EQ(game.account.money, 4900u);
    EXPECT_EQ(board.discard_count, 0);
    for (int c = 0; c < COLUMNS; ++c)
        EXPECT_EQ(board.cell_rank[0][c], before[c]) << c;
}

TEST_F(PokerPlay, TheLastPixelOfTheFifthCellBuysTheFifthCard)
{
    std::uint8_t before[COLUMNS] = {};
    at(3300, [&before] {
        for (int c = 0; c < COLUMNS; ++c)
            before[c] = board.cell_suit[0][c] * 16 + board.cell_rank[0][c];
    });
    ASSERT_TRUE(run(to_play + deal + "wait 100\n" + click_card(0, 0, 254 - 18)));
    EXPECT_EQ(game.account.money, 4890u);
    EXPECT_EQ(board.discard_count, 1);
    if (hands.row_hand[0] < BIG_HAND_THRESHOLD) {  // a big hand would have been sorted
        for (int c = 0; c < COLUMNS - 1; ++c)
            EXPECT_EQ(board.cell_suit[0][c] * 16 + board.cell_rank[0][c], before[c]) << c;
    }
}

TEST_F(PokerPlay, NineDollarsBuyNoCardAndShowTheSorryMessage)
{
    at(3300, [] { game.account.money = 9; });
    // The box covers the yellow THREE OF A KIND label of row 2 while it is up.
    int label_while_sorry = -1;
    at(3300 + 200, [&label_while_sorry] { label_while_sorry = count_colour(280, 143, 440, 150, 14); });
    ASSERT_TRUE(run(to_play + deal + "wait 100\n" + click_card(1, 2) + "wait 2000\n"));
    EXPECT_EQ(game.account.money, 9u);
    EXPECT_EQ(board.discard_count, 0);
    EXPECT_EQ(lengths_of(250).size(), 1u);
    EXPECT_LT(label_while_sorry, 50) << "the SORRY box on row 10";
    EXPECT_GT(count_colour(280, 143, 440, 150, 14), 300) << "gone after 1.5 seconds";
    EXPECT_GT(count_colour(516, 31, 629, 52, 10), 1000) << "STAND lit green";
}

TEST_F(PokerPlay, StandPaysEveryRowWithItsTuneAndDealsAnewFaceDown)
{
    std::vector<std::uint32_t> money_seen;
    int label_green = 0, box_grey = 0;
    watch = [&money_seen, &label_green, &box_grey] {
        if (money_seen.empty() || money_seen.back() != game.account.money)
            money_seen.push_back(game.account.money);
        if (board.win_saved && box_grey == 0) {
            // The full house's payout label covers its hint; the win box stands over its cards.
            label_green = count_colour(256, 28 + 56 * 4 + 4, 470, 28 + 56 * 4 + 20, 10);
            box_grey = count_colour(32, 23 + 56 * 4, 231, 23 + 56 * 4 + 38, 7);
        }
    };
    // STAND once the greeting of the full house is over, so that every row's tune is heard.
    ASSERT_TRUE(run(to_play + deal + "wait 3000\n" + stand + "wait 12000\n"));
    // ONE PAIR 10, THREE OF A KIND 50, FULL HOUSE the bet of 100.
    EXPECT_EQ(game.account.money, 4900u + 10 + 50 + 100);
    EXPECT_NE(std::find(money_seen.begin(), money_seen.end(), 4910u), money_seen.end());
    EXPECT_NE(std::find(money_seen.begin(), money_seen.end(), 4960u), money_seen.end());
    EXPECT_EQ(game.face_down, 1);
    EXPECT_TRUE(shows(sign_picture(SignWord::deal), 300, 50));
    EXPECT_EQ(board.win_saved, nullptr);
    EXPECT_EQ(messages.message_depth, 0);
    EXPECT_GT(label_green, 1500);
    EXPECT_GT(box_grey, 2000);
    // Tune 9 twice, then tune 2 (first sounding notes 330 and 523).
    const std::vector<unsigned> notes = notes_from(6200);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), 330u), 2);
    EXPECT_NE(std::find(notes.begin(), notes.end(), 523u), notes.end());
}

TEST_F(PokerPlay, StandWithNothingToPayDealsAnewAtOnce)
{
    at(3300, [] {
        for (std::uint8_t& h : hands.row_hand)
            h = POSSIBLE_FLUSH;
    });
    const double before = 3300;
    double dealt_at = 0;
    watch = [this, &dealt_at] {
        if (dealt_at == 0 && game.face_down == 1 && ms() > 3300)
            dealt_at = ms();
    };
    ASSERT_TRUE(run(to_play + deal + "wait 100\n" + stand));
    EXPECT_EQ(game.account.money, 4900u);
    EXPECT_EQ(game.face_down, 1);
    EXPECT_LT(dealt_at - before, 200);
}

struct BossCase {
    const char* name;
    bool dealt;
    int y;  // where BOSS is pressed: its middle, or its bottom edge above EXIT
};
class BossCases : public PokerMachine, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossCases, BossDealsAnewAsTheCardsLay)
{
    const bool dealt = GetParam().dealt;
    std::uint8_t first_deck[52];
    at(3300, [&first_deck] { std::copy(hands.deck, hands.deck + 52, first_deck); });
    const std::string press = "click 570 " + std::to_string(GetParam().y) + "\nwait 400\n";
    ASSERT_TRUE(run(to_play + (dealt ? deal : "wait 1500\n") + "wait 1000\n" + press + "key Space\nwait 1500\n"));
    EXPECT_EQ(play_state.running, 1) << "BOSS, not EXIT";
    EXPECT_FALSE(std::equal(hands.deck, hands.deck + 52, first_deck)) << "a new deck";
    EXPECT_EQ(game.face_down, dealt ? 0 : 1);
    EXPECT_EQ(game.account.money, dealt ? 4900u : 5000u) << "the bet is not taken again";
    int evaluated = 0;
    for (int r = 0; r < ROWS; ++r)
        evaluated += hands.row_hand[r] != 0;
    EXPECT_EQ(evaluated > 0, dealt);
    EXPECT_EQ(shows(sign_picture(SignWord::deal), 300, 50), !dealt);
}

const BossCase boss_cases[] = {{"face_down", false, 154}, {"face_up", true, 154}, {"bottom_edge", false, 167}};
INSTANTIATE_TEST_SUITE_P(Boss, BossCases, ::testing::ValuesIn(boss_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Amounts in the bet window: the +100 button, and number 50 of the grid.
const std::string plus_100 = "click 160 217\nwait 400\n";
const std::string fifty = "click 443 137\nwait 400\n";
const std::string ok = "click 420 217\nwait 400\n";

TEST_F(PokerPlay, BetChosenInTheWindowIsTakenOnceAndShown)
{
    ASSERT_TRUE(run(to_play + change_bet + plus_100 + fifty + ok + deal));
    EXPECT_EQ(game.account.bet, 150);
    EXPECT_EQ(game.account.money, 4850u);
    EXPECT_TRUE(shows_digit(5, 572 + 12 * 2, 245));
    EXPECT_EQ(window_record(BET_WINDOW).saved_image, nullptr);
}

TEST_F(PokerPlay, ChangeBetBossChangeBetGivesTheFirstBetBack)
{
    ASSERT_TRUE(run(to_play + change_bet + plus_100 + plus_100 + ok + boss + "key Space\nwait 1500\n" + change_bet +
                    fifty + ok));
    EXPECT_EQ(game.account.bet, 50);
    EXPECT_EQ(game.account.money, 4950u);
}

TEST_F(PokerPlay, ChangeBetAndStandBeepWhereTheyDoNotApply)
{
    ASSERT_TRUE(run(to_play + stand + deal + change_bet));
    // Each beeps on every pass while the button is held: at least once for each press.
    EXPECT_GE(lengths_of(200).size(), 2u);
    EXPECT_EQ(window_record(BET_WINDOW).saved_image, nullptr);
    EXPECT_EQ(game.account.money, 4900u);
}

TEST_F(PokerPlay, F5PlaysTuneTwoWhenIdleAndF4IsIgnoredWhileItPlays)
{
    // The title tune is over after six seconds.
    ASSERT_TRUE(run(to_play + "wait 6000\nkey F5\nwait 300\nkey F4\nwait 3000\n"));
    const std::vector<unsigned> notes = notes_from(7700);
    std::vector<unsigned> tune;
    for (unsigned hz : notes)
        if (hz != 250)  // the key clicks
            tune.push_back(hz);
    ASSERT_FALSE(tune.empty());
    EXPECT_EQ(tune.front(), 523u);
    EXPECT_EQ(std::count(tune.begin(), tune.end(), 262u), 0) << "tune 1 did not start";
}

// The small club beside a court card's letter: a top lobe and two side lobes over a stem, not
// a bar on a post (a "T"), whose widest row is its top.
TEST_F(PokerPlay, TheCourtCardsSmallClubHasItsSideLobesBelowItsTop)
{
    for (const char* name : {"jack of clubs", "queen of clubs", "king of clubs"}) {
        const Picture& card = picture(name);
        std::vector<int> widths;  // of the pip's black rows, top to bottom
        for (int y = 2; y < 10; ++y) {
            int first = -1, last = -1;
            for (int x = 1; x < 10; ++x)
                if (card.at(x, y) == 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            if (first >= 0)
                widths.push_back(last - first + 1);
        }
        ASSERT_GE(widths.size(), 6u) << name;
        const auto widest = std::max_element(widths.begin(), widths.end());
        EXPECT_GE(widest - widths.begin(), 2) << name << ": the side lobes lie below the top lobe";
        EXPECT_LE(widths.front(), 3) << name << ": a round top";
        EXPECT_GE(*widest, widths.front() + 4) << name << ": the side lobes stand out";
        EXPECT_LT(widths.back(), *widest) << name << ": a stem's foot";
    }
}

// The visible page, whichever it is.
static int shown_pixel(int x, int y) { return gfx::page_pixels(getvisualpage())[y * SCREEN_WIDTH + x]; }

TEST_F(PokerPlay, MoneyLimitEndsTheGameAsWon)
{
    at(3300, [] { game.account.money = MONEY_LIMIT - 20; });
    int ninth_place = 0;  // white on the grey right of CASH's bar, where a ninth figure would spill
    watch = [&ninth_place] {
        for (int y = 285; y < 292; ++y)
            for (int x = 618; x < 626; ++x)
                ninth_place += shown_pixel(x, y) == 15;
    };
    int message_while_waiting = -1;
    at(3300 + 8900, [&message_while_waiting] {
        message_while_waiting = 0;  // the message's white letters on row 10, where a face-down deal has none
        for (int y = 141; y < 154; ++y)
            for (int x = 270; x < 470; ++x)
                message_while_waiting += shown_pixel(x, y) == 15;
    });
    ASSERT_TRUE(run(to_play + deal + "wait 100\n" + stand + "wait 9000\nkey Space\nwait 1000\n"));
    EXPECT_EQ(ninth_place, 0);
    EXPECT_GT(message_while_waiting, 200);
    EXPECT_EQ(game.won, 1);
    EXPECT_EQ(game.account.money, MONEY_LIMIT);
    EXPECT_EQ(colours.background_pattern, SOLID_FILL) << "the play loop ended";
}

TEST_F(PokerPlay, TwoShufflesWithinOneSecondGiveTheSameDeck)
{
    ASSERT_TRUE(run(to_play));
    host->set_end_on_script_end(false);
    shuffle_deck();
    std::vector<std::uint8_t> first(hands.deck, hands.deck + 52);
    shuffle_deck();
    EXPECT_EQ(std::vector<std::uint8_t>(hands.deck, hands.deck + 52), first);
    std::vector<std::uint8_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i)
        ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    pc::delay(1000);
    shuffle_deck();
    EXPECT_NE(std::vector<std::uint8_t>(hands.deck, hands.deck + 52), first);
    EXPECT_EQ(hands.deck_next, 0);
    for (std::uint8_t h : hands.row_hand)
        EXPECT_EQ(h, 0);
}

// ---- one press, one action: every place a press acts, pressed four ways ----

class OnePress : public PokerMachine, public ::testing::WithParamInterface<std::tuple<int, Press>> {
public:
    int beeps(unsigned hz) const { return static_cast<int>(lengths_of(hz).size()); }
    // The boss screen has cleared the board away.
    static bool boss_shown() { return count_colour(0, 300, 639, 349, 0) == 640 * 50; }
};

struct PressCase {
    const char* name;
    std::string before;  // the script that leads to the state pressed in
    bool nothing_pays;   // the dealt rows are made to pay nothing
    int x, y;
    std::function<int(OnePress&)> seen;  // what the press did, read at the end
    int expected[4];                     // by Press; -1: a refused choice that repeats while held
};

const PressCase& press_case(int i);

TEST_P(OnePress, OnePressActsOnce)
{
    const PressCase& c = press_case(std::get<0>(GetParam()));
    const Press how = std::get<1>(GetParam());
    if (c.nothing_pays)
        at(3300, [] {
            for (std::uint8_t& h : hands.row_hand)
                h = POSSIBLE_FLUSH;
        });
    run(to_play + c.before + press_at(c.x, c.y, how) + "wait 2000\n");
    const int want = c.expected[static_cast<int>(how)];
    if (want < 0)
        EXPECT_GE(c.seen(*this), 1);
    else
        EXPECT_EQ(c.seen(*this), want);
}

// clang-format off
const PressCase press_cases[] = {
    {"DEAL", "", false, 335, 65,
     [](OnePress&) { return (1 - game.face_down) * 10000 + static_cast<int>(5000 - game.account.money); },
     {10100, 10100, 10100, 10100}},
    {"a card", deal, false, cell_x(2) + 16, cell_y(1) + 16,
     [](OnePress& m) { return m.beeps(550); }, {1, 1, 1, 2}},
    {"a card refused face down", "", false, cell_x(2) + 16, cell_y(1) + 16,
     [](OnePress& m) { return m.beeps(200); }, {-1, -1, -1, -1}},
    {"STAND on a deal that pays nothing", deal, true, 570, 42,
     [](OnePress& m) { return game.face_down * 10 + m.beeps(200); }, {10, 10, 10, -1}},
    {"STAND refused face down", "", false, 570, 42, [](OnePress& m) { return m.beeps(200); }, {-1, -1, -1, -1}},
    {"CHANGE BET", "", false, 570, 70, [](OnePress&) { return static_cast<int>(game.account.bet_window_opens); },
     {1, 1, 1, 1}},
    {"CHANGE BET refused face up", deal, false, 570, 70, [](OnePress& m) { return m.beeps(200); },
     {-1, -1, -1, -1}},
    {"+100 in the bet window", change_bet, false, 160, 217, [](OnePress&) { return int(game.account.bet); },
     {100, 100, 100, 200}},
    {"an amount in the bet window", change_bet, false, 443, 137, [](OnePress&) { return int(game.account.bet); },
     {50, 50, 50, 100}},
    {"OK in the bet window", change_bet + plus_100, false, 420, 217,
     [](OnePress&) { return (window_record(BET_WINDOW).saved_image == nullptr) * 1000 + game.account.bet; },
     {1100, 1100, 1100, 1100}},
    {"SOUND", "", false, 570, 98, [](OnePress&) { return 1 - sound_on.load(); }, {1, 1, 1, 0}},
    {"PAUSE", "", false, 570, 126, [](OnePress&) { return static_cast<int>(play_state.paused); }, {1, 1, 1, 0}},
    {"BOSS", "", false, 570, 154, [](OnePress&) { return OnePress::boss_shown() ? 1 : 0; },
     {1, 1, 1, 0}},
    {"EXIT", "", false, 570, 182, [](OnePress&) { return static_cast<int>(play_state.running == 0); }, {1, 1, 1, 1}},
};
// clang-format on
const PressCase& press_case(int i) { return press_cases[i]; }

INSTANTIATE_TEST_SUITE_P(EveryPlace, OnePress,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(press_cases))),
                                            ::testing::ValuesIn(presses)),
                         [](const auto& info) {
                             return press_test_name(press_cases[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

}  // namespace

}  // namespace poker
