// The board's drawing: the panels' figures, the card backs by score, the deck row's cards and labels.
#include "cards21_test_machine.h"

namespace cards21 {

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
                                           PanelCase{100, "0111"}, PanelCase{9999, "1111"}),
                         [](const auto& info) { return "value_" + std::to_string(info.param.value); });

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
                                           BackCase{53, 9}, BackCase{200, 9}),
                         [](const auto& info) { return "score_" + std::to_string(info.param.score); });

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
                                           DeckRowCase{30, true}),
                         [](const auto& info) { return "score_" + std::to_string(info.param.score); });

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

// The deck row lies on the dark ground: a card's rounded corners show that ground, not grey.
TEST_F(Cards21Machine, DeckRowCardCornersShowTheGround)
{
    game.score = 20;
    paint_background();
    const std::vector<std::uint8_t> ground = screen_pixels();
    draw_deck_row();
    for (int i = 0; i < 18; ++i) {
        const int x = 600 - 35 * i, y = 315;
        for (auto [cx, cy] : {std::pair{x, y}, {x + 31, y}, {x, y + 31}, {x + 31, y + 31}})
            EXPECT_EQ(pixel(cx, cy), ground[cy * SCREEN_WIDTH + cx]) << "card " << i << " at " << cx << ", " << cy;
    }
}

// The label of the hundredth deck, at the win, keeps its three figures on its plate.
TEST_F(Cards21Machine, TheHundredthDecksLabelStaysOnItsPlate)
{
    auto ink = [](int n) {
        const Picture& g = glyph_picture(n, true);
        return static_cast<int>(std::count(g.pixels.begin(), g.pixels.end(), 15));
    };
    host->set_end_on_script_end(false);
    game.score = 99 * 13 + 2;  // the second screen of deck 100: the label of card 1 is 100 too
    paint_background();
    draw_deck_row();
    ASSERT_EQ(game.won, 1);
    const int x = 600 - 35, y = 315;  // a card with a neighbour on its right
    int on_plate = 0, past_plate = 0;
    for (int row = y + 19; row < y + 30; ++row) {
        for (int c = x + 3; c <= x + 28; ++c)
            on_plate += pixel(c, row) == 15;
        for (int c = x + 32; c < x + 35; ++c)  // the ground between this card and the next
            past_plate += pixel(c, row) == 15;
    }
    EXPECT_EQ(on_plate, ink(1) + 2 * ink(0)) << "1, 0 and 0, none over another";
    EXPECT_EQ(past_plate, 0);
}

}  // namespace cards21
