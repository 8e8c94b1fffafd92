#include "docx/maker/word_highlight.h"

#include <array>

namespace morvent::conversion::docx {
namespace {

struct HighlightColour {
  const char* name;
  int r, g, b;
};

// The highlight colours a Word run can name.
constexpr std::array<HighlightColour, 16> kWordHighlights{{
    {"black", 0x00, 0x00, 0x00},       {"blue", 0x00, 0x00, 0xFF},       {"cyan", 0x00, 0xFF, 0xFF},
    {"green", 0x00, 0xFF, 0x00},       {"magenta", 0xFF, 0x00, 0xFF},    {"red", 0xFF, 0x00, 0x00},
    {"yellow", 0xFF, 0xFF, 0x00},      {"white", 0xFF, 0xFF, 0xFF},      {"darkBlue", 0x00, 0x00, 0x80},
    {"darkCyan", 0x00, 0x80, 0x80},    {"darkGreen", 0x00, 0x80, 0x00},  {"darkMagenta", 0x80, 0x00, 0x80},
    {"darkRed", 0x80, 0x00, 0x00},     {"darkYellow", 0x80, 0x80, 0x00}, {"darkGray", 0x80, 0x80, 0x80},
    {"lightGray", 0xC0, 0xC0, 0xC0},
}};

// Largest squared RGB distance of a colour still written as a highlight: 40 levels in all.
constexpr int kMaxSquaredDistance = 40 * 40;

int squared_distance(const nimbel::common::Color& colour, const HighlightColour& highlight) {
  const int dr = colour.r - highlight.r;
  const int dg = colour.g - highlight.g;
  const int db = colour.b - highlight.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

std::optional<std::string> word_highlight_name(const nimbel::common::Color& colour) {
  const HighlightColour* nearest = nullptr;
  int best = kMaxSquaredDistance + 1;
  for (const HighlightColour& highlight : kWordHighlights) {
    const int distance = squared_distance(colour, highlight);
    if (distance < best) {
      best = distance;
      nearest = &highlight;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  return nearest->name;
}

}  // namespace morvent::conversion::docx
