// What the two betting games share about money: the most the panel holds, and what a count-up
// into it shows dollar by dollar.
#pragma once

#include <cstdint>

namespace poker_shared {

// Eight places on the money panel. ZANTOR II ends the game as won above it, ZANTOR III at it.
constexpr std::uint32_t MONEY_LIMIT = 99999999;

// What one more dollar of a count-up shows: nothing, only the animation's step, or the figures
// (with the step).
enum class CountUpStep { nothing, step_only, figures };
// Every dollar of the last 29 shows; before that only hundreds, and thousands while more than a
// thousand remain, so a long count costs a few dozen redraws. `money_after` holds the dollar,
// `remaining` counts it.
CountUpStep count_up_step(std::uint32_t money_after, std::uint32_t remaining);

}  // namespace poker_shared
