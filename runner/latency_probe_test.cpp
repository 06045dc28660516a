// The latency log tells each click by the button change a page was drawn after: the press or the release.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "case_names.h"
#include "graphics.h"
#include "latency_probe.h"
#include "sdl_host.h"

namespace {

struct ProbeCase {
    const char* name;
    const char* steps;               // p press, r release, m a move with the button held, k a key, d a drawing
    std::vector<std::string> lines;  // each line's kind and its third word
};
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class LatencyLog : public ::testing::TestWithParam<ProbeCase> {};

// A page flipped twice: the visual page changed, as a drawing on it would.
void draw()
{
    setvisualpage(1);
    setvisualpage(0);
}

// No screen is open, so nothing drawn is ever presented: what was drawn after ends "lost".
TEST_P(LatencyLog, NamesTheChangeThatWasAnswered)
{
    // Each case may run in a process of its own beside the others.
    const std::string path = ::testing::TempDir() + "latency_probe_test_" + std::to_string(getpid()) + ".txt";
    {
        pc::SdlHost sdl;
        pc::LatencyProbe probe(sdl, nullptr);
        ASSERT_TRUE(probe.open(path));
        for (const char* s = GetParam().steps; *s; ++s) {
            switch (*s) {
            case 'p': probe.buttons_fed(1); break;
            case 'r': probe.buttons_fed(0); break;
            case 'm': probe.buttons_fed(1); break;
            case 'k': probe.key_fed(0x1C0D); break;
            case 'd': draw(); break;
            }
            probe.check();
        }
        probe.finish();
        EXPECT_TRUE(probe.ok());
    }
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string kind, in_us, rest;
        words >> kind >> in_us >> rest;
        lines.push_back(kind + " " + rest);
    }
    std::remove(path.c_str());
    EXPECT_EQ(lines, GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Clicks, LatencyLog, ::testing::Values(
    ProbeCase{"nothing drawn: neither answered", "pr", {"press none", "release none"}},
    ProbeCase{"drawn after the press: the press", "pdr", {"release none", "press lost"}},
    ProbeCase{"drawn after the release: the release", "prd", {"press none", "release lost"}},
    ProbeCase{"a move while held changes no button", "pmdr", {"release none", "press lost"}},
    ProbeCase{"two clicks, the first answered on its press", "pdrprd", {"release none", "press none", "press lost", "release lost"}},
    ProbeCase{"keys are not passed over", "kkd", {"key lost", "key lost"}}),
case_names::ByField<&ProbeCase::name>());
// clang-format on

}  // namespace
