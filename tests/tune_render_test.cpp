// Every tune and jingle as the desktop speaker would play it, rendered offline and compared with a stored digest.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "case_names.h"
#include "headless_host.h"
#include "pc.h"
#include "shell.h"
#include "sound_switch.h"
#include "speaker_render.h"
#include "tune_player.h"

namespace kit {

namespace {

struct SoundCase {
    const char* name;
    bool jingle;  // else a tune
    int number;
    std::uint64_t digest;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

// What the speaker did while the sound played, as the headless host saw it.
std::vector<pc::speaker::TimedChange> speaker_changes(const SoundCase& c)
{
    pc::HeadlessHost host;
    pc::reset_machine();
    pc::set_host(&host);
    host.set_end_on_script_end(false);
    sound_on.store(1);
    tune_busy.store(0);
    if (c.jingle) {
        play_jingle(c.number);
    } else {
        install_tune_player();
        start_tune(c.number);
        while (tune_busy.load() == 1)
            pc::delay(1);
        remove_tune_player();
    }
    pc::set_host(nullptr);
    std::vector<pc::speaker::TimedChange> changes;
    for (const pc::SpeakerChange& s : host.speaker_changes())
        changes.push_back({s.time_us, s.hz});
    return changes;
}

class OfflineSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(OfflineSound, RendersToItsStoredDigest)
{
    const SoundCase& c = GetParam();
    std::vector<pc::speaker::TimedChange> changes = speaker_changes(c);
    ASSERT_GE(changes.size(), 2u);
    std::vector<float> samples = pc::speaker::render_offline(changes, pc::speaker::RenderSettings{}, 200000);
    ASSERT_EQ(samples.size(), (changes.back().at_us + 200000) * 48000 / 1000000);
    std::uint64_t digest = pc::speaker::sample_digest(samples);
    EXPECT_EQ(digest, c.digest) << "rendered 0x" << std::hex << digest << "ull";
    // Rendering twice gives the same: nothing of the renderer's outlives it.
    EXPECT_EQ(pc::speaker::sample_digest(pc::speaker::render_offline(changes, {}, 200000)), digest);
}

// clang-format off
const SoundCase sound_cases[] = {
    {"tune 1", false, 1, 0x7d9a11d9b790880ull},
    {"tune 2", false, 2, 0x2ff734b8bc81032full},
    {"tune 3", false, 3, 0x3262f54254e96201ull},
    {"tune 4", false, 4, 0xca4363a7e86d4219ull},
    {"tune 5", false, 5, 0xdf1c793a1cb41524ull},
    {"tune 6", false, 6, 0xd2a5dd90f9f12abull},
    {"tune 7", false, 7, 0x1b334b1650c3c9cdull},
    {"tune 8", false, 8, 0x733ce10f90d25993ull},
    {"tune 9", false, 9, 0xfa994bd828478264ull},
    {"jingle 0", true, 0, 0x6138ed5e7e079881ull},
    {"jingle 1", true, 1, 0x5ff8cbe9d4c8802full},
    {"jingle 2", true, 2, 0x68ecf163b2287833ull},
    {"jingle 3", true, 3, 0xfc3ed34790ed14faull},
    {"jingle 4", true, 4, 0xeae425f9a02958feull},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(TunesAndJingles, OfflineSound, ::testing::ValuesIn(sound_cases),
                         case_names::ByField<&SoundCase::name>());

}  // namespace

}  // namespace kit
