// The board's drawing: the panels' figures, the card backs by score, the deck row's cards and labels.
#include "cards21_test_machine.h"

static bool has_colour(int x1, int y1, int x2, int y2, int colour)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (Cards21Machine::pixel(x, y) == colour)
                return true;
    return false;
}

struct PanelCase {
    int value;
    const char* places;  // '1' where a figure is drawn, left to right
};

class MoneyPanel : public Cards21Machine, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MoneyPanel, DrawsFiguresRightAlignedAndBlanksAsNothing)
{
    game.money = static_cast<std::int16_t>(GetParam().value);
    draw_money_panel();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(has_colour(557 + 12 * k, 265, 568 + 12 * k, 271, 15), GetParam().places[k] == '1') << k;
}

INSTANTIATE_TEST_SUITE_P(Cards21, MoneyPanel,
                         ::testing::Values(PanelCase{0, "0001"}, PanelCase{7, "0001"}, PanelCase{42, "0011"},
                                           PanelCase{100, "0111"}, PanelCase{9999, "1111"}));

struct BackCase {
    int score;
    int ink;  // a colour only that back has
};

class CardBacks : public Cards21Machine, public ::testing::WithParamInterface<BackCase> {};

TEST_P(CardBacks, ChangeForTheThirdAndFourthDecks)
{
    game.score = static_cast<std::int16_t>(GetParam().score);
    draw_cell(2, 2);
    EXPECT_TRUE(has_colour(cell_x(2) + 4, cell_y(2) + 4, cell_x(2) + 27, cell_y(2) + 27, GetParam().ink));
}

INSTANTIATE_TEST_SUITE_P(Cards21, CardBacks,
                         ::testing::Values(BackCase{0, 9}, BackCase{26, 9}, BackCase{27, 12}, BackCase{52, 12},
                                           BackCase{53, 9}, BackCase{200, 9}));

struct DeckRowCase {
    int score;
    bool card_at_left_end;  // the eighteenth place, x = 5
};

class DeckRow : public Cards21Machine, public ::testing::WithParamInterface<DeckRowCase> {};

TEST_P(DeckRow, HoldsUpToEighteenFinishedScreens)
{
    game.score = static_cast<std::int16_t>(GetParam().score);
    paint_background();
    draw_deck_row();
    EXPECT_EQ(pixel(5 + 16, 315 + 1) == 15, GetParam().card_at_left_end);
    EXPECT_EQ(pixel(600 + 16, 315 + 1), 15) << "the latest screen's card";
}

INSTANTIATE_TEST_SUITE_P(Cards21, DeckRow,
                         ::testing::Values(DeckRowCase{1, false}, DeckRowCase{17, false}, DeckRowCase{18, true},
                                           DeckRowCase{30, true}));

// With 14 screens the latest is the ace of diamonds of deck 2; the king of spades before it
// closes deck 1.
TEST_F(Cards21Machine, DeckRowLabelsCountDecksPastEachKing)
{
    game.score = 14;
    paint_background();
    draw_deck_row();
    EXPECT_TRUE(has_colour(606, 322, 626, 334, 4)) << "a red diamond";
    auto label_figures = [](int x) {
        int lit = 0;
        for (int y = 315 + 21; y < 315 + 28; ++y)
            for (int c = x + 2; c < x + 28; ++c)
                lit += Cards21Machine::pixel(c, y) == 15;
        return lit;
    };
    const int two = label_figures(600), one = label_figures(565), also_one = label_figures(600 - 35 * 13);
    EXPECT_GT(two, 0);
    EXPECT_EQ(one, also_one) << "every card of deck 1 is labelled alike";
    EXPECT_NE(two, one) << "deck 2's label differs";
}
