#!/usr/bin/env python3
# Turns Debian's public-domain VGA console fonts (console-setup) into the glyph tables of the device.
import gzip, struct, sys

CP437_LOW = [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
             0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
             0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]

def cp437(code):
    if code < 32:
        return CP437_LOW[code]
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode('cp437'))

def load(path):
    data = gzip.open(path).read()
    magic, mode, height = struct.unpack('<HBB', data[:4])
    assert magic == 0x0436
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
    table = {}
    pos, glyph = 4 + count * height, 0
    while glyph < count and pos + 1 < len(data):
        value, = struct.unpack('<H', data[pos:pos + 2])
        pos += 2
        if value == 0xFFFF:
            glyph += 1
        elif value != 0xFFFE:
            table.setdefault(value, glyph)
    return height, glyphs, table

def emit(name, path, out):
    height, glyphs, table = load(path)
    out.write(f'// {height} rows per glyph, code page 437 order, from {path.split("/")[-1]}\n')
    out.write(f'static const std::uint8_t {name}[256][{height}] = {{\n')
    for code in range(256):
        glyph = table.get(cp437(code))
        rows = glyphs[glyph] if glyph is not None else bytes(height)
        out.write('    {' + ', '.join(f'0x{b:02X}' for b in rows) + f'}},  // {code}\n')
    out.write('};\n\n')

with open(sys.argv[1], 'w') as out:
    out.write('// Glyph tables converted by tools/make_fonts.py from the public-domain VGA console fonts.\n')
    emit('font_8x8', '/usr/share/consolefonts/Lat15-VGA8.psf.gz', out)
    emit('font_8x14', '/usr/share/consolefonts/Lat15-VGA14.psf.gz', out)
