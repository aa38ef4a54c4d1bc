"""Just enough PNG for the kit: read the game's 8-bit RGB(A) screenshots, write RGBA, tile them."""
import struct
import zlib


class Image:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows  # rows: list of bytearray RGBA


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB(A) without interlacing" % path)
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in (range(stride) if kind else ()):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
        prev = line
        if bpp == 3:
            rgba = bytearray(width * 4)
            rgba[0::4], rgba[1::4], rgba[2::4] = line[0::3], line[1::3], line[2::3]
            rgba[3::4] = b"\xff" * width
            line = rgba
        rows.append(line)
    return Image(width, height, rows)


def write(path, image):
    raw = b"".join(b"\x00" + bytes(r) for r in image.rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def shrink(image, factor):
    if factor <= 1:
        return image
    w, h = image.width // factor, image.height // factor
    rows = []
    for y in range(h):
        src = image.rows[y * factor]
        row = bytearray(w * 4)
        for x in range(w):
            row[x * 4:x * 4 + 4] = src[x * factor * 4:x * factor * 4 + 4]
        rows.append(row)
    return Image(w, h, rows)


def contact_sheet(images, labels, columns, factor):
    """Frames side by side, left to right, top to bottom, with a thin gap; labels are unused marks."""
    small = [shrink(i, factor) for i in images]
    if not small:
        return Image(1, 1, [bytearray(4)])
    w, h, gap = small[0].width, small[0].height, 4
    columns = max(1, min(columns, len(small)))
    lines = (len(small) + columns - 1) // columns
    width, height = columns * (w + gap) - gap, lines * (h + gap) - gap
    rows = [bytearray(b"\x30\x30\x30\xff" * width) for _ in range(height)]
    for n, img in enumerate(small):
        ox, oy = (n % columns) * (w + gap), (n // columns) * (h + gap)
        for y in range(h):
            rows[oy + y][ox * 4:(ox + w) * 4] = img.rows[y]
    return Image(width, height, rows)
