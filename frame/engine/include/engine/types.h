// Small platform types the engine and the reports share: the common object
// base, the parameter form's parent control, colours, font styles and
// bitmaps.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/rtl.h"

namespace engine {

using rtl::String;

// Common base of the report object, parameter items, editors, layout objects
// and data modules, so event senders can be any of them.
struct TObject {
  virtual ~TObject() = default;
};

// The control the host builds the parameter form in. Reports only pass it on.
struct TWinControl : TObject {};

// Colour as 0x00BBGGRR; clNone means "no colour set".
using TColor = uint32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor RGB(int r, int g, int b) {
  return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

// Font style as a set of flags.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // 0 = regular

// A picture as its encoded bytes (BMP, PNG, JPEG ... the engine does not
// decode it).
class TBitmap : public TObject {
 public:
  TBitmap() = default;
  explicit TBitmap(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& Bytes() const { return bytes_; }
  bool Empty() const { return bytes_.empty(); }

 private:
  std::string bytes_;
};

}  // namespace engine
