// Tests of pictures read from text rows and of the image buffers made from them.
#include <gtest/gtest.h>

#include <string>

#include "graphics.h"
#include "host.h"
#include "picture.h"
#include "pointer.h"
#include "still_host.h"

namespace {

// A part laid over the edge of a block: its opaque pixels land, recoloured when a map is given,
// its transparent ones and those outside the block do not.
TEST(PictureStamp, LaysOnlyOpaquePixelsInsideTheBlock)
{
    // Stamped at (2, 0) on a block 3 wide, only this part's left column fits: 1 lands at (2, 0)
    // and 2 at (2, 1), while the '.' and the 3 fall at x = 3.
    const Picture part = picture_from_rows("part", "1.\n23\n");
    // The map reverses the colours, so 1 is laid as 14 and 2 as 13. The block's own 9 would become
    // 6 if it were mapped too, but it must stay 9.
    std::uint8_t swap[16];
    for (int i = 0; i < 16; ++i)
        swap[i] = static_cast<std::uint8_t>(15 - i);
    for (const bool recoloured : {false, true}) {
        Picture block = blank_picture("block", 3, 3, 9);
        stamp(block, part, 2, 0, recoloured ? swap : nullptr);
        const auto as = [&](int c) { return static_cast<std::uint8_t>(recoloured ? 15 - c : c); };
        EXPECT_EQ(block.at(2, 0), as(1));
        EXPECT_EQ(block.at(2, 1), as(2));
        EXPECT_EQ(block.at(0, 0), 9);
        EXPECT_EQ(block.at(1, 1), 9);
        // Picture::at checks no bounds: an unclipped 3 at (3, 1) would get index 1 * 3 + 3 = 6,
        // which is this pixel.
        EXPECT_EQ(block.at(0, 2), 9) << "the column past the edge is dropped, not wrapped round";
    }
    // Here the part fits whole, so its '.' falls inside the block at (1, 0) and is skipped for
    // being transparent, not for being clipped.
    Picture block = blank_picture("block", 3, 2, 9);
    stamp(block, part, 0, 0);
    EXPECT_EQ(block.at(1, 0), 9) << "a transparent pixel leaves the block as it was";
    EXPECT_EQ(block.at(1, 1), 3);
}

struct RowsCase {
    const char* name;
    const char* rows;
    int width, height;  // 0 x 0: refused
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class PictureRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(PictureRows, GiveTheSizeOrNothing)
{
    const RowsCase& c = GetParam();
    Picture p = picture_from_rows("p", c.rows);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    // For a refused source this also proves that no pixels read before the fault are left behind.
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(c.width * c.height));
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Machine, PictureRows,
                         // clang-format off
                         ::testing::ValuesIn(std::vector<RowsCase>{
                             {"square", "01\n23\n", 2, 2},
                             {"no_last_line_feed", "0F.\nabc", 3, 2},
                             {"blank_lines_around", "\n\n12\n34\n\n", 2, 2},
                             {"ragged", "012\n34\n", 0, 0},
                             {"not_a_digit", "0G\n11\n", 0, 0},
                             {"empty", "", 0, 0},
                         }),
                         // clang-format on
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureRows, ReadHexDigitsAndTransparency)
{
    // Both letter cases are read, and F gives 15, which stays distinct from TRANSPARENT_PIXEL
    // (255).
    Picture p = picture_from_rows("p", "0aF.\n");
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{0, 10, 15, TRANSPARENT_PIXEL}));
}

class PictureImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine();
        pc::set_host(&host);
        int driver = EGA64, mode = EGA64HI;
        initgraph(&driver, &mode, "");
    }
    void TearDown() override
    {
        // Graphics close while the host is still set; the host is then detached before the fixture
        // destroys it.
        closegraph();
        pc::set_host(nullptr);
    }
    StillHost host;
};

// An odd width checks the packing of the last pixel of a row.
TEST_F(PictureImage, PutsEveryPixelWhereTheRowsSay)
{
    Picture p = picture_from_rows("p", "123\n4.5\n");
    std::vector<std::uint8_t> image = image_of(p, 9);
    // imagesize takes inclusive corners, so (0, 0, 2, 1) means 3 x 2 pixels.
    EXPECT_LE(image.size(), static_cast<std::size_t>(imagesize(0, 0, 2, 1))) << "fits what the device states";
    putimage(100, 50, image.data(), COPY_PUT);
    // The '.' shows as 9, the colour given to image_of, since COPY_PUT overwrites the page.
    const int expected[2][3] = {{1, 2, 3}, {4, 9, 5}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(getpixel(100 + c, 50 + r), expected[r][c]) << r << "," << c;
    // The pixel just right of the odd-width row must stay background.
    EXPECT_EQ(getpixel(103, 50), 0);
}

TEST(PointerPicture, IsTheDriversArrow)
{
    const Picture& arrow = pointer_picture();
    EXPECT_EQ(arrow.width, 11);
    EXPECT_EQ(arrow.height, 16);
    // Index 0 is the top-left pixel; its 0 is the black outline, not transparency.
    EXPECT_EQ(arrow.pixels[0], 0) << "the hot spot is the tip";
}

}  // namespace
