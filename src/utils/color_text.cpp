/*
 * Turns colours into hex text, rgba text or a packed integer. The overloads that take a model
 * colour first limit its signed channels and then pass them to the unsigned ones, which clamp
 * again for callers that come in directly. Blending clamps before it mixes, since its arithmetic
 * needs channels and alpha of at most 255.
 */
#include "utils/color_text.h"

#include <algorithm>
#include <sstream>

namespace morvent::utils {
namespace {

constexpr unsigned kChannelMax = 255;

// A model channel (signed) limited to 0..255.
unsigned channel8(int value) {
  // Clamping has to happen while the value is signed: -1 becomes 0 here, but cast first it would
  // be a huge unsigned number and end up as 255.
  return static_cast<unsigned>(std::clamp(value, 0, static_cast<int>(kChannelMax)));
}

// Appends exactly two digits, so fields keep their place: 10 gives "0a" and 300 gives "ff".
void append_hex_byte(unsigned value, std::string* out) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  const unsigned byte = ColorText::clamp8(value);
  out->push_back(kHexDigits[byte >> 4]);
  out->push_back(kHexDigits[byte & 0xfu]);
}

// Adding 127 rounds to the nearest value: colour 1 over 0 at alpha 128 gives (128 + 127) / 255 =
// 1, where plain division would give 0. An alpha above 255 would wrap the subtraction.
unsigned blend_channel(unsigned color, unsigned background, unsigned alpha) {
  return (color * alpha + background * (kChannelMax - alpha) + 127) / kChannelMax;
}

}  // namespace

unsigned ColorText::clamp8(unsigned value) { return std::min(value, kChannelMax); }

std::string ColorText::color_to_hex_string(const nimbel::common::Color& color, bool omit_hash,
                                           bool with_alpha) {
  return color_to_hex_string(channel8(color.r), channel8(color.g), channel8(color.b),
                             channel8(color.a), omit_hash, with_alpha);
}

std::string ColorText::color_to_hex_string(unsigned r, unsigned g, unsigned b, unsigned a,
                                           bool omit_hash, bool with_alpha) {
  std::string text = omit_hash ? "" : "#";
  append_hex_byte(r, &text);
  append_hex_byte(g, &text);
  append_hex_byte(b, &text);
  if (with_alpha) append_hex_byte(a, &text);
  return text;
}

// The background's own alpha is not used.
std::string ColorText::color_to_hex_string(const nimbel::common::Color& color,
                                           const nimbel::common::Color& background) {
  return blend_rgba_to_hex(channel8(color.r), channel8(color.g), channel8(color.b),
                           channel8(color.a), channel8(background.r), channel8(background.g),
                           channel8(background.b));
}

std::string ColorText::blend_rgba_to_hex(unsigned r, unsigned g, unsigned b, unsigned a,
                                         unsigned background_r, unsigned background_g,
                                         unsigned background_b) {
  const unsigned alpha = clamp8(a);
  std::string text;
  append_hex_byte(blend_channel(clamp8(r), clamp8(background_r), alpha), &text);
  append_hex_byte(blend_channel(clamp8(g), clamp8(background_g), alpha), &text);
  append_hex_byte(blend_channel(clamp8(b), clamp8(background_b), alpha), &text);
  return text;
}

// The stream's default format drops trailing zeros: 255, 51, 0, 255 reads "rgba(1, 0.2, 0, 1)".
std::string ColorText::color_to_rgba_string(unsigned r, unsigned g, unsigned b, unsigned a) {
  const auto fraction = [](unsigned value) {
    return static_cast<float>(clamp8(value)) / static_cast<float>(kChannelMax);
  };
  std::ostringstream text;
  text << "rgba(" << fraction(r) << ", " << fraction(g) << ", " << fraction(b) << ", "
       << fraction(a) << ")";
  return text.str();
}

std::string ColorText::color_to_rgba_string(const nimbel::common::Color& color) {
  return color_to_rgba_string(channel8(color.r), channel8(color.g), channel8(color.b),
                              channel8(color.a));
}

unsigned ColorText::color_to_uint(const nimbel::common::Color& color) {
  const unsigned packed = color_to_uint(channel8(color.r), channel8(color.g), channel8(color.b));
  // Tested after clamping, so a colour with negative channels counts as black too.
  return packed == 0 ? 0x010101u : packed;
}

// Unlike the overload for a model colour, this one returns 0 for black. Channels 18, 52 and 86
// pack to 0x123456.
unsigned ColorText::color_to_uint(unsigned r, unsigned g, unsigned b) {
  return clamp8(r) << 16 | clamp8(g) << 8 | clamp8(b);
}

}  // namespace morvent::utils
