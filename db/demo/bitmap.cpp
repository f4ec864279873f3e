/*
 * Builds a whole 24-bit BMP file in memory: 54 header bytes written field by field in
 * little-endian order, then the pixel rows bottom-up, each padded with zero bytes to a multiple of
 * four.
 */
#include "bitmap.h"

namespace demo {

namespace {

// Appends the low `bytes` bytes of v, least significant first: 54 with four bytes gives the hex
// bytes 36 00 00 00.
void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string MakeBitmap(int width, int height, Rgb background, Rgb accent, bool diagonal) {
  // Rounds 3·width up to a multiple of four: width 48 gives 144, and width 5 gives 15, which is
  // padded to 16.
  const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;  // rows are padded to 4 bytes
  const uint32_t pixelBytes = rowBytes * uint32_t(height);
  std::string out;
  out.reserve(54 + pixelBytes);
  // File header.
  out += "BM";
  PutLe(out, 54 + pixelBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  // Info header (BITMAPINFOHEADER), bottom-up rows, no compression, 72 dpi.
  PutLe(out, 40, 4);
  PutLe(out, uint32_t(width), 4);
  PutLe(out, uint32_t(height), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, pixelBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool band = y >= height / 3 && y < 2 * height / 3;
      bool stripe = diagonal && (x + y) % (width / 4 + 1) < 3;
      Rgb c = (band || stripe) ? accent : background;
      out += char(c.b);  // BMP stores blue, green, red
      out += char(c.g);
      out += char(c.r);
    }
    for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) out += '\0';
  }
  return out;
}

}  // namespace demo
