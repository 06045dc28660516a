// Tests of the checkpoint log: the page checksum, and the line each script shot writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "checkpoint_log.h"
#include "graphics.h"
#include "headless_host.h"
#include "pc.h"

namespace {

struct ChecksumCase {
    const char* bytes;
    std::uint32_t fnv1a;
};

class PageChecksum : public ::testing::TestWithParam<ChecksumCase> {};

// FNV-1a's published values: a stored session's checksums mean the same on every machine.
TEST_P(PageChecksum, IsFnv1aOfTheBytes)
{
    const std::string bytes = GetParam().bytes;
    EXPECT_EQ(pc::page_checksum(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), GetParam().fnv1a);
}

INSTANTIATE_TEST_SUITE_P(Table, PageChecksum,
                         ::testing::Values(ChecksumCase{"", 0x811c9dc5u}, ChecksumCase{"a", 0xe40c292cu},
                                           ChecksumCase{"foobar", 0xbf9cf968u}),
                         [](const auto& info) { return case_names::spelled(info.param.bytes); });

std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each shot: its script line, the program time in ms, the checksum of the page on display (not
// the page being drawn), the file named, and where the driver shows its arrow ("-": hidden).
TEST(CheckpointLog, NotesEachShotsLineTimeAndVisualPage)
{
    const std::string path = ::testing::TempDir() + "checkpoint_log_test.txt";
    const std::string one = ::testing::TempDir() + "checkpoint_one.png";
    const std::string two = ::testing::TempDir() + "checkpoint_two.png";
    pc::reset_machine();
    {
        pc::HeadlessHost::Options options;
        options.checkpoints_path = path;
        pc::HeadlessHost host(options);
        ASSERT_TRUE(host.checkpoints_ok());
        pc::set_host(&host);
        int driver = EGA64, mode = EGA64HI;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        host.load_script("# a comment\nwait 5\nshot " + one + "\nclick 1 1\nshot " + two + "\nwait 1\n");
        pc::mouse_reset();
        host.sleep_us(5000);
        pc::mouse_show();
        setactivepage(1);
        putpixel(0, 0, 12);  // drawn on the page not shown: the second checksum stays the first
        host.sleep_us(100000);
        EXPECT_TRUE(host.flush_checkpoints());
        closegraph();
        pc::set_host(nullptr);
    }
    const std::vector<std::uint8_t> black(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", pc::page_checksum(black.data(), black.size()));
    EXPECT_EQ(read_all(path),
              std::string("3 5.000 ") + sum + " " + one + " -\n5 105.000 " + sum + " " + two + " 1,1\n");
    std::remove(path.c_str());
    std::remove(one.c_str());
    std::remove(two.c_str());
}

TEST(CheckpointLog, FileThatCannotBeMadeIsReported)
{
    pc::HeadlessHost::Options options;
    options.checkpoints_path = ::testing::TempDir() + "no-such-folder/checkpoints.txt";
    pc::HeadlessHost host(options);
    EXPECT_FALSE(host.checkpoints_ok());
}

}  // namespace
