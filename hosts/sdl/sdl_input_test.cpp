// The window's input batches: quick clicks seen in order, keys typed by US and German layouts, the BIOS's repeat.
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "case_names.h"
#include "sdl_input.h"

namespace {

// ---- keys ----

struct Step {
    // Each kind stands for one call on KeyJoiner: down and repeat both become key_down and differ
    // only in its repeat flag, text becomes text(), up becomes key_up and end becomes end_batch.
    enum Kind { down, repeat, text, up, end } kind;
    int scancode;
    int mod;
    int sym;
    // Null in every step but a text one, so the loops below check the kind before handing it to
    // joiner.text, which would build a std::string from it.
    const char* typed;
    // Steps not wrapped in at() all happen at millisecond 0, so an Alt tap and the Enter after it
    // lie within chord_ms unless a case sets the times apart.
    std::uint32_t at_ms = 0;
};

Step key(SDL_Scancode sc, int sym, int mod = KMOD_NONE) { return {Step::down, sc, mod, sym, nullptr}; }
Step held(SDL_Scancode sc, int sym) { return {Step::repeat, sc, KMOD_NONE, sym, nullptr}; }
Step text(const char* t) { return {Step::text, 0, 0, 0, t}; }
// Takes a plain int, unlike key() and held(), so that lost_keys, which is no SDL scan code, can be
// passed as well.
Step up(int sc) { return {Step::up, sc, 0, 0, nullptr}; }
Step end() { return {Step::end, 0, 0, 0, nullptr}; }
// The step comes by value, so stamping a time on a shared constant such as alt_down leaves that
// constant at 0 for the other cases.
Step at(std::uint32_t ms, Step s)
{
    s.at_ms = ms;
    return s;
}

struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    // Expected codes in typing order, scan code in the high byte and character in the low one:
    // 0x1E61 is place 0x1E with 'a' (0x61). Empty when the steps must type nothing.
    std::vector<std::uint16_t> codes;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const KeyCase us_cases[] = {
    {"a letter", {key(SDL_SCANCODE_A, 'a'), text("a"), end()}, {0x1E61}},
    {"a word in one batch", {key(SDL_SCANCODE_H, 'h'), text("h"), key(SDL_SCANCODE_I, 'i'), text("i"), end()},
     {0x2368, 0x1769}},
    {"a shifted digit", {key(SDL_SCANCODE_1, '1', KMOD_LSHIFT), text("!"), end()}, {0x0221}},
    {"enter brings no text", {key(SDL_SCANCODE_RETURN, SDLK_RETURN), end()}, {0x1C0D}},
    {"F1 and an arrow", {key(SDL_SCANCODE_F1, SDLK_F1), key(SDL_SCANCODE_UP, SDLK_UP), end()}, {0x3B00, 0x4800}},
    {"ctrl c", {key(SDL_SCANCODE_C, 'c', KMOD_LCTRL), end()}, {0x2E03}},
    {"alt x keeps its code though the desktop types an x", {key(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x"), end()},
     {0x2D00}},
    {"the keypad's digit with num lock", {key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), text("8"), end()}, {0x4838}},
    {"the desktop's repeat types nothing", {key(SDL_SCANCODE_A, 'a'), text("a"), held(SDL_SCANCODE_A, 'a'), text("a"), end()},
     {0x1E61}},
    {"text of its own, from an input method", {text("b"), end()}, {0x3062}},
    {"no text at all: the table's character", {key(SDL_SCANCODE_Q, 'q'), end()}, {0x1071}},
    {"a modifier alone", {key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), end()}, {}},
};
// clang-format on

// German layout: z and y swapped, shifted digits of its own, umlauts, AltGr.
// clang-format off
const KeyCase german_cases[] = {
    {"the key at the US y types z", {key(SDL_SCANCODE_Y, 'z'), text("z"), end()}, {0x157A}},
    {"the key at the US z types y", {key(SDL_SCANCODE_Z, 'y'), text("y"), end()}, {0x2C79}},
    {"shift z", {key(SDL_SCANCODE_Y, 'z', KMOD_LSHIFT), text("Z"), end()}, {0x155A}},
    {"shift 7 is a slash", {key(SDL_SCANCODE_7, '7', KMOD_LSHIFT), text("/"), end()}, {0x082F}},
    {"shift 2 is a quote", {key(SDL_SCANCODE_2, '2', KMOD_RSHIFT), text("\""), end()}, {0x0322}},
    {"shift 0 is an equals sign", {key(SDL_SCANCODE_0, '0', KMOD_LSHIFT), text("="), end()}, {0x0B3D}},
    {"AltGr q is an at sign", {key(SDL_SCANCODE_Q, 'q', KMOD_RALT), text("@"), end()}, {0x1040}},
    {"o umlaut in the PC's character set", {key(SDL_SCANCODE_SEMICOLON, 0xF6), text("\xC3\xB6"), end()}, {0x2794}},
    {"sharp s", {key(SDL_SCANCODE_MINUS, 0xDF), text("\xC3\x9F"), end()}, {0x0CE1}},
    {"a typed word", {key(SDL_SCANCODE_Z, 'y'), text("y"), key(SDL_SCANCODE_E, 'e'), text("e"), key(SDL_SCANCODE_S, 's'), text("s"), end()},
     {0x2C79, 0x1265, 0x1F73}},
    {"no text at all: the layout's letter", {key(SDL_SCANCODE_Y, 'z'), end()}, {0x157A}},
    {"ctrl z by the layout", {key(SDL_SCANCODE_Y, 'z', KMOD_LCTRL), end()}, {0x151A}},
    {"no text at all: the layout's umlaut", {key(SDL_SCANCODE_APOSTROPHE, 0xE4), end()}, {0x2884}},
    {"a dead key types nothing, its letter the accented one",
     {key(SDL_SCANCODE_GRAVE, 0x302), end(), key(SDL_SCANCODE_E, 'e'), text("\xC3\xAA"), end()}, {0x1288}},
    {"AltGr e types a euro the PC lacks: the Alt code stays", {key(SDL_SCANCODE_E, 'e', KMOD_RALT), text("\xE2\x82\xAC"), end()}, {0x1200}},
};
// clang-format on

std::vector<std::uint16_t> joined(const std::vector<Step>& steps)
{
    // A new joiner for each case, since a pending key or a swallowed text left over from one case
    // would change the codes of the next.
    pc::sdl::KeyJoiner joiner;
    std::vector<pc::sdl::TypedKey> out;
    for (const Step& s : steps) {
        // Releases are skipped, not passed on: key_up would append an entry with code 0, and the
        // expected lists hold typed codes only. The time is not passed either, as only the
        // full-screen switch reads it.
        if (s.kind == Step::text)
            joiner.text(s.typed, out);
        else if (s.kind == Step::up)
            continue;
        else if (s.kind == Step::end)
            joiner.end_batch(out);
        else
            joiner.key_down({s.scancode, s.mod, s.sym, s.kind == Step::repeat}, out);
    }
    std::vector<std::uint16_t> codes;
    for (const pc::sdl::TypedKey& k : out)
        codes.push_back(k.code);
    return codes;
}

// One test body serves both layouts. A layout exists here only as the sym and text of the steps,
// so the result does not depend on the keyboard settings of the machine that runs the test.
class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, TypeThePlacesScanCodeWithTheLayoutsCharacter)
{
    const KeyCase& c = GetParam();
    std::vector<std::uint16_t> got = joined(c.steps);
    // Must be an ASSERT: it leaves the test on a mismatch, where the loop below would otherwise
    // read past the end of c.codes.
    ASSERT_EQ(got.size(), c.codes.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], c.codes[i]) << std::hex << "key " << i << ": 0x" << got[i];
}

// Alt+X shows how a pending key is settled: the text "x" is the same letter as the key's plain
// character, so the key keeps its Alt code 0x2D00. The lone "b" meets no pending key and gets the
// code of the US key that types it, 0x3062.
INSTANTIATE_TEST_SUITE_P(UsLayout, Keys, ::testing::ValuesIn(us_cases), case_names::ByField<&KeyCase::name>());
// With AltGr the text decides. '@' differs from the plain 'q', so it joins place 0x10 as 0x1040;
// the euro has no byte in the PC's set, so 0x1200 stays. The dead key brings no text, and its sym
// 0x302 maps to 0, so settle_pending drops it.
INSTANTIATE_TEST_SUITE_P(GermanLayout, Keys, ::testing::ValuesIn(german_cases), case_names::ByField<&KeyCase::name>());

// ---- repeat ----

struct RepeatCase {
    const char* name;
    // Counted from the press, which the test places at 1000 us; the end itself is included.
    std::uint64_t held_us;
    // Repeats only; the code typed by the press itself is not among them.
    int repeats;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

// The plain TEST(Repeat, ...) below can share this name because the parameterized suite is
// registered under its prefix, as Held/Repeat.
class Repeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(Repeat, FollowsTheBiosRate)
{
    const RepeatCase& c = GetParam();
    pc::sdl::Typematic typematic;
    // The first repeat falls due at 1000 + delay_us = 501000, so the delay has to run from the
    // press and not from time zero.
    typematic.pressed({0x1E61, SDL_SCANCODE_A}, 1000);
    int total = 0;
    // Polled every 7 ms, as a busy program would.
    for (std::uint64_t t = 1000; t <= 1000 + c.held_us; t += 7000)
        total += typematic.due(t);
    // The 7 ms steps seldom land on the end: for 500000 the last one is at 497000 after the press,
    // and the repeat due exactly at the end is found only here. Asking again cannot count a repeat
    // twice, since due() moves next_us_ past each one it reports.
    total += typematic.due(1000 + c.held_us);
    EXPECT_EQ(total, c.repeats);
    EXPECT_EQ(typematic.code(), 0x1E61);
}

// The first two cases bracket the delay by one microsecond. For one second the repeats fall at
// 500000 + n * 91743; n = 5 gives 958715 and n = 6 gives 1050458, so six are due. For ten seconds
// n runs from 0 to 103, which makes 104.
INSTANTIATE_TEST_SUITE_P(Held, Repeat,
                         ::testing::Values(RepeatCase{"a short press", 499999, 0},
                                           RepeatCase{"half a second", 500000, 1},
                                           RepeatCase{"one period more", 500000 + 91743, 2},
                                           RepeatCase{"one second", 1000000, 6},
                                           RepeatCase{"ten seconds: about 10.9 a second", 10000000, 104}),
                         case_names::ByField<&RepeatCase::name>());

TEST(Repeat, StopsWhenTheKeyIsReleasedAndFollowsTheLastKey)
{
    pc::sdl::Typematic typematic;
    typematic.pressed({0x1E61, SDL_SCANCODE_A}, 0);
    // The second press replaces the first entirely: code, scan code and a new delay that ends at
    // 100000 + 500000 = 600000.
    typematic.pressed({0x3062, SDL_SCANCODE_B}, 100000);
    typematic.released(SDL_SCANCODE_A);  // the earlier key: the later one still repeats
    // Polled at the very microsecond the repeat falls due, which counts because due() compares
    // with >=.
    EXPECT_EQ(typematic.due(600000), 1);
    EXPECT_EQ(typematic.code(), 0x3062);
    typematic.released(SDL_SCANCODE_B);
    EXPECT_EQ(typematic.due(5000000), 0);
    typematic.pressed({0x2C79, -1}, 0);  // text without a key does not repeat
    EXPECT_EQ(typematic.due(5000000), 0);
}

// Batches of events as the window hands them over, each delivered at its time, then the key
// watched for two seconds more: a press and its release in one batch is one tap, not a held key.
struct Batch {
    // The time given to take() for the whole batch, so a press and a release inside it happen at
    // the same moment and only their order tells them apart.
    std::uint64_t at_us;
    std::vector<Step> steps;
};

struct BatchCase {
    const char* name;
    std::vector<Batch> batches;
    int typed;  // codes typed, repeats included
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

// Runs the two classes chained: KeyJoiner turns a batch of steps into one stream of presses and
// releases, Typematic::take applies that stream in order, and the polls between batches collect
// the repeats.
int typed_through(const std::vector<Batch>& batches)
{
    pc::sdl::KeyJoiner joiner;
    pc::sdl::Typematic typematic;
    int typed = 0;
    std::uint64_t last = 0;
    // Polls every 10 ms up to but not including end. The position is kept in last, so the next
    // call goes on from there and no stretch of time is polled twice.
    auto poll_until = [&](std::uint64_t end) {
        for (; last < end; last += 10000)
            typed += typematic.due(last);
    };
    for (const Batch& b : batches) {
        // Repeats from before the batch have to be collected first; a release in the batch would
        // stop the key and lose them.
        poll_until(b.at_us);
        // Has to start empty for each batch, or take() would apply the earlier presses again.
        std::vector<pc::sdl::TypedKey> out;
        for (const Step& s : b.steps) {
            if (s.kind == Step::text)
                joiner.text(s.typed, out);
            else if (s.kind == Step::up)
                joiner.key_up(s.scancode, out);
            else if (s.kind == Step::end)
                joiner.end_batch(out);
            else
                joiner.key_down({s.scancode, s.mod, s.sym, s.kind == Step::repeat}, out);
        }
        // take() leaves releases out of the codes it returns, so its size adds presses only.
        typed += static_cast<int>(typematic.take(out, b.at_us).size()) + typematic.due(b.at_us);
    }
    // The target is passed by value and stays fixed while last advances. A key wrongly left held
    // shows up here as extra codes. Where the release precedes the press, the key does stay held
    // from 0, the last poll is at 2990000, and (2990000 - 500000) / 91743 gives 27 whole periods,
    // hence 28 repeats.
    poll_until(last + 2000000);
    return typed;
}

class Batches : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batches, ApplyPressesAndReleasesInTheirOrder) { EXPECT_EQ(typed_through(GetParam().batches), GetParam().typed); }

// Goes through up() and key_up unchanged into a release entry, on which take() stops the repeat
// whichever key is held.
constexpr int lost_keys = pc::sdl::TypedKey::every_key;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Window, Batches, ::testing::Values(
    BatchCase{"a tap inside one batch", {{0, {key(SDL_SCANCODE_SPACE, ' '), text(" "), up(SDL_SCANCODE_SPACE), end()}}}, 1},
    BatchCase{"a tap of a key without text inside one batch", {{0, {key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), up(SDL_SCANCODE_ESCAPE), end()}}}, 1},
    BatchCase{"two taps inside one batch", {{0, {key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), up(SDL_SCANCODE_ESCAPE),
                                                 key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), up(SDL_SCANCODE_ESCAPE), end()}}}, 2},
    BatchCase{"a tap over two batches", {{0, {key(SDL_SCANCODE_A, 'a'), text("a"), end()}}, {100000, {up(SDL_SCANCODE_A), end()}}}, 1},
    BatchCase{"held for one second: six repeats", {{0, {key(SDL_SCANCODE_A, 'a'), text("a"), end()}},
                                                    {1000000, {up(SDL_SCANCODE_A), end()}}}, 7},
    BatchCase{"a release before the press, as the batch came", {{0, {up(SDL_SCANCODE_A), key(SDL_SCANCODE_A, 'a'), text("a"), end()}},
                                                                {1000000, {end()}}}, 1 + 28},
    BatchCase{"the window loses the keys in the press's batch", {{0, {key(SDL_SCANCODE_A, 'a'), text("a"), up(lost_keys), end()}}}, 1}),
    case_names::ByField<&BatchCase::name>());
// clang-format on

// ---- the full-screen switch ----

// Presses go to the switch first, as the window hands them over; the rest reach the program.
struct SwitchCase {
    const char* name;
    std::vector<Step> steps;
    // Fresh presses taken as the switch; repeats of a held chord are taken too but do not count.
    int switches;
    std::vector<std::uint16_t> typed;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// The chord's time runs from the Alt's press, not its release: pressed at 1000, an Enter at 1050
// still switches (50 <= chord_ms) and one at 1051 types 0x1C0D. Any other key event in between
// clears alt_tapped_, so that Enter is typed too.
class FullScreenSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(FullScreenSwitch, TakesItsChordsAndNothingElse)
{
    // One joiner sees all steps of the case, because what it remembers of the Alt has to last
    // until the Enter, even across an end step.
    pc::sdl::KeyJoiner joiner;
    std::vector<pc::sdl::TypedKey> out;
    int switches = 0;
    for (const Step& s : GetParam().steps) {
        // Carries the time, which switches_full_screen needs. A press goes there first and reaches
        // key_down only when it is refused; both note the press, and the second note leaves the
        // same state as the first.
        pc::sdl::KeyDown down{s.scancode, s.mod, s.sym, s.kind == Step::repeat, s.at_ms};
        if (s.kind == Step::text)
            joiner.text(s.typed, out);
        else if (s.kind == Step::up)
            joiner.key_up(s.scancode, out);
        else if (s.kind == Step::end)
            joiner.end_batch(out);
        else if (joiner.switches_full_screen(down))
            switches += s.kind == Step::down;
        else
            joiner.key_down(down, out);
    }
    // Releases reach the stream even for keys the switch took: "alt enter" leaves two entries with
    // code 0 in out. They type nothing, so they are filtered out before comparing.
    std::vector<std::uint16_t> typed;
    for (const pc::sdl::TypedKey& k : out)
        if (!k.release)
            typed.push_back(k.code);
    EXPECT_EQ(switches, GetParam().switches);
    EXPECT_EQ(typed, GetParam().typed);
}

const Step alt_down = key(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
// Carries the Alt in its modifiers and so switches whatever came before it.
const Step alt_enter = key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
// Carries no modifier, so it switches only right after a tapped Alt; otherwise it is typed as
// 0x1C0D.
const Step enter = key(SDL_SCANCODE_RETURN, SDLK_RETURN);

// Twenty quick Alt+Enter as X handed them over under Xvfb: mostly in order, now and then with the
// Alt's release before the Enter's press.
std::vector<Step> alt_enter_burst()
{
    std::vector<Step> steps;
    for (int i = 0; i < 20; ++i) {
        // True for i = 1, 4, 7 and so on to 19: seven rounds in the swapped order and thirteen in
        // the usual one. Each round must switch exactly once, and its closing Enter release clears
        // any tapped Alt before the next.
        if (i % 3 == 1)
            steps.insert(steps.end(), {alt_down, up(SDL_SCANCODE_LALT), enter, up(SDL_SCANCODE_RETURN), end()});
        else
            steps.insert(steps.end(), {alt_down, alt_enter, up(SDL_SCANCODE_LALT), up(SDL_SCANCODE_RETURN), end()});
    }
    return steps;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Window, FullScreenSwitch, ::testing::Values(
    SwitchCase{"alt enter", {alt_down, alt_enter, up(SDL_SCANCODE_RETURN), up(SDL_SCANCODE_LALT), end()}, 1, {}},
    SwitchCase{"alt keypad enter", {alt_down, key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), end()}, 1, {}},
    SwitchCase{"F11", {key(SDL_SCANCODE_F11, SDLK_F11), end()}, 1, {}},
    SwitchCase{"held alt enter switches once", {alt_down, alt_enter, {Step::repeat, SDL_SCANCODE_RETURN, KMOD_LALT, SDLK_RETURN, nullptr}, end()}, 1, {}},
    SwitchCase{"the alt released first in the enter's batch", {alt_down, up(SDL_SCANCODE_LALT), enter, up(SDL_SCANCODE_RETURN), end()}, 1, {}},
    SwitchCase{"the right alt released first", {key(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), up(SDL_SCANCODE_RALT), enter, end()}, 1, {}},
    SwitchCase{"a burst of twenty", alt_enter_burst(), 20, {}},
    SwitchCase{"enter alone", {enter, up(SDL_SCANCODE_RETURN), end()}, 0, {0x1C0D}},
    SwitchCase{"the alt's release and enter in two batches", {alt_down, up(SDL_SCANCODE_LALT), end(), enter, end()}, 1, {}},
    SwitchCase{"enter a chord's time after the alt", {at(1000, alt_down), up(SDL_SCANCODE_LALT), at(1050, enter), end()}, 1, {}},
    SwitchCase{"enter later than a chord after the alt", {at(1000, alt_down), up(SDL_SCANCODE_LALT), at(1051, enter), end()}, 0, {0x1C0D}},
    SwitchCase{"a key between the alt's release and enter", {alt_down, up(SDL_SCANCODE_LALT), key(SDL_SCANCODE_A, 'a'), enter, end()}, 0, {0x1E61, 0x1C0D}},
    SwitchCase{"another key's release before enter", {alt_down, up(SDL_SCANCODE_LALT), up(SDL_SCANCODE_A), enter, end()}, 0, {0x1C0D}},
    SwitchCase{"another key's release before the alt's", {alt_down, up(SDL_SCANCODE_A), up(SDL_SCANCODE_LALT), enter, end()}, 0, {0x1C0D}},
    SwitchCase{"alt x then enter", {alt_down, key(SDL_SCANCODE_X, 'x', KMOD_LALT), up(SDL_SCANCODE_X), end(), up(SDL_SCANCODE_LALT), end(), enter, end()}, 0, {0x2D00, 0x1C0D}}),
    case_names::ByField<&SwitchCase::name>());
// clang-format on

TEST(PcCharacters, LatinLettersTakeTheirCodePage437Bytes)
{
    EXPECT_EQ(pc::sdl::pc_character(U'A'), 'A');
    // The table starts at U+00A0, so this reads entry 0xE4 - 0xA0 = 68, the fifth of its fifth
    // row.
    EXPECT_EQ(pc::sdl::pc_character(U'\u00E4'), 0x84);  // a umlaut
    EXPECT_EQ(pc::sdl::pc_character(U'\u00DC'), 0x9A);  // U umlaut
    EXPECT_EQ(pc::sdl::pc_character(U'\u00E9'), 0x82);  // e acute
    EXPECT_EQ(pc::sdl::pc_character(U'\u00F1'), 0xA4);  // n tilde
    EXPECT_EQ(pc::sdl::pc_character(U'\u00A3'), 0x9C);  // pound
    // Above U+00FF the table is not consulted at all, whereas A grave below has an entry there
    // that holds 0.
    EXPECT_EQ(pc::sdl::pc_character(U'\u20AC'), 0);     // euro: not in the PC's set
    EXPECT_EQ(pc::sdl::pc_character(U'\u00C0'), 0);     // A grave: neither
    // DEL lies just past the range copied as is, which ends at 126, and below the table's start,
    // so it falls through to 0.
    EXPECT_EQ(pc::sdl::pc_character(U'\x7F'), 0);
}

}  // namespace
