// Hands and pay table of ZANTOR II: the deck, the thirteen hand codes, display order, settlement.
#pragma once

#include <cstdint>
#include <string>

namespace poker {

enum HandCode {
    HIGH_CARD,
    POSSIBLE_FLUSH,
    POSSIBLE_STRAIGHT,
    ONE_PAIR,
    JACKS_OR_BETTER,
    TWO_PAIR,
    FLUSH,
    THREE_OF_A_KIND,
    FULL_HOUSE,
    STRAIGHT,
    FOUR_OF_A_KIND,
    STRAIGHT_FLUSH,
    ROYAL_FLUSH,
    HAND_CODES
};
constexpr int BIG_HAND_THRESHOLD = FULL_HOUSE;

struct Card {
    std::uint8_t suit, rank;
};

// The rules, free of the screen.
int hand_code(const Card row[5]);
void display_order(Card row[5]);
std::uint32_t payout(int code, int bet);
std::string payout_label(int code, int bet);
const char* hint_label(int code);
int hint_fill(int code);
int payout_tune(int code);

// The deal and the board's rows.
void shuffle_deck();
void deal_card(int row, int column);
void evaluate_row(int row);
void sort_row_for_display(int row);
// Counts an amount into the money a dollar at a time with the display rule; the dancers step
// when `big` and the timer has ticked.
void count_into_money(std::uint32_t amount, bool big);
void settle_hands();

}  // namespace poker
