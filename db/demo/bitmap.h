// Small uncompressed bitmaps (BMP) for logos and property photos.
#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// A 24-bit BMP file of width x height: a background, a band of `accent`
// across the middle third and, when `diagonal`, a diagonal stripe. The bytes
// depend only on the arguments.
std::string MakeBitmap(int width, int height, Rgb background, Rgb accent, bool diagonal);

}  // namespace demo
