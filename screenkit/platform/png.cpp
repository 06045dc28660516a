// Writes screen shots as PNG without a compression library: stored deflate blocks are valid zlib data.
#include "png.h"

#include <cstdio>
#include <vector>

#include "graphics.h"

namespace pc {

using Bytes = std::vector<std::uint8_t>;

// The table is filled on the first call and kept for later ones. The running value starts at all
// ones and is inverted at the end, as PNG's chunk check demands, so empty input gives 0.
static std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    static std::uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            // Eight shift steps, low bit first, are worked out here for each byte value, so the
            // loop below needs one lookup per byte.
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Both sums are reduced at every byte, so neither can overflow 32 bits. Empty input gives 1; the
// single byte 5 gives a = 6 and b = 6, so 0x00060006.
static std::uint32_t adler32(const Bytes& data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// High byte first, as PNG and the zlib checksum want it: 640 becomes 00 00 02 80.
static void put32(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

static void put_chunk(Bytes& out, const char* type, const Bytes& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The stored length counts the data alone, while the CRC covers type and data, so the start is
    // taken after the length is written.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored blocks (at most 65535 bytes each).
static Bytes zlib_stored(const Bytes& raw)
{
    // The two header bytes read as one number must be a multiple of 31: 0x7801 is 30721 = 31 *
    // 991.
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    // The test comes last so that empty input still yields one final block, of length 0. 70000
    // bytes give a block of 65535 and a last one of 4465.
    do {
        std::size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool last = at + n == raw.size();
        // Bit 0 marks the last block; the zero bits above it select the stored type and fill up
        // the byte.
        z.push_back(last ? 1 : 0);
        // Unlike put32, deflate wants the length low byte first, followed by its complement as a
        // check.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    put32(z, adler32(raw));
    return z;
}

bool write_rgb_png(const std::string& path, int width, int height, const std::uint8_t* rgb)
{
    // Each row gains a filter byte in front, so a 640 x 350 picture takes 1921 * 350 = 672350
    // bytes here.
    Bytes raw;
    std::size_t row = static_cast<std::size_t>(width) * 3;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const std::uint8_t* line = rgb + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), line, line + row);
    }
    Bytes header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit, RGB, deflate, adaptive filters, no interlace
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and a failed close counts as an error because
    // buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

bool write_page_png(const std::string& path, const std::uint8_t* pixels)
{
    Bytes rgb(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT; ++i) {
        // The mask keeps the index within 16 colours; red sits in bits 16 to 23, green in 8 to 15
        // and blue in 0 to 7.
        std::uint32_t c = gfx::ega_palette[pixels[i] & 15];
        rgb[3 * i] = static_cast<std::uint8_t>(c >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(c);
    }
    return write_rgb_png(path, SCREEN_WIDTH, SCREEN_HEIGHT, rgb.data());
}

}  // namespace pc
