// The selection key: every input of a replacement choice written out in a fixed text form, so
// identical inputs find the memoised face.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_adjuster.h"
#include "font/substitution/exact_font_match_rank.h"
#include "font/word_target_profile.h"

namespace font {
namespace {

using nimbel::common::FontInfo;

// Builds the key: integers in decimal, booleans as "0"/"1", floats in hexadecimal notation
// ("0x1.2p+6" for 72), strings prefixed by their byte length and ":".
class KeyWriter {
 public:
  KeyWriter& text(std::string_view part) {
    key_ += part;
    return *this;
  }
  KeyWriter& number(long long value) {
    // Room for the longest 64-bit value, 20 characters with its sign. to_chars writes no
    // terminator, so the length comes from the returned pointer.
    char buffer[24];
    return text(std::string_view(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
  }
  KeyWriter& flag(bool value) { return text(value ? "1" : "0"); }
  // The text of printf's "%a": to_chars writes the same digits without the "0x" of finite values.
  KeyWriter& real(float value) {
    const double exact = value;
    // The sign goes first and the digits come from the absolute value, so -3 reads "-0x1.8p+1" and
    // not "0x-1.8p+1". signbit also tells -0 from 0, which a comparison with 0 would not.
    if (std::signbit(exact)) text("-");
    if (std::isfinite(exact)) text("0x");
    char buffer[32];
    return text(std::string_view(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, std::fabs(exact), std::chars_format::hex).ptr - buffer));
  }
  // The length says where the value ends, so a "|" inside a font name cannot be taken for a
  // separator: "a|b" becomes "3:a|b".
  KeyWriter& sized(std::string_view value) { return number(static_cast<long long>(value.size())).text(":").text(value); }
  template <typename Array>
  KeyWriter& list(const Array& values) {
    // Each value ends with a comma and the list with a bar: {1, 2} gives "1,2,|", an empty list
    // just "|". The cast makes byte-sized elements print as numbers.
    for (const auto value : values) number(static_cast<long long>(value)).text(",");
    return text("|");
  }
  // Moves the key out, so this must be the last call on a writer.
  std::string take() { return std::move(key_); }

 private:
  std::string key_;
};

void write_face(KeyWriter& key, const FontInfo& source) {
  // Flags are one character each at fixed places, so they need no separator between them.
  key.flag(source.bold).flag(source.italic).flag(source.symbol).flag(source.fixed_pitch).text("|");
  key.number(static_cast<long long>(source.language)).text("|").number(source.weight_class).text("|");
  key.number(source.width_class).text("|").number(source.horizontal_scale).text("|").real(source.font_size).text("|");
  key.list(source.panose).list(source.unicode_ranges).list(source.codepage_ranges);
}

void write_descriptor(KeyWriter& key, const FontInfo& source) {
  key.flag(source.source_bold).flag(source.source_italic).flag(source.source_symbolic).flag(source.source_serif);
  key.flag(source.source_script).flag(source.source_nonsymbolic).flag(source.source_fixed_pitch).text("|");
  key.number(source.source_weight_class).text("|").number(source.source_width_class).text("|");
  key.list(source.source_panose).list(source.source_unicode_ranges).list(source.source_codepage_ranges);
  key.number(source.source_program_class).text("|");
}

void write_text(KeyWriter& key, const FontInfo& source) {
  std::vector<uint32_t> code_points;
  for (const auto& [code_point, unused] : substitution::text_code_point_keys(source)) code_points.push_back(code_point);
  // Sorted so that the key does not depend on the order in which the map yields its entries. The
  // weights are left out: maps that differ in them alone write the same text.
  std::sort(code_points.begin(), code_points.end());
  key.number(static_cast<long long>(code_points.size())).text("|").list(code_points);
  key.number(static_cast<long long>(code_points.size())).text("|");
  for (uint32_t code_point : code_points) {
    // Stays 0 unless read calls back with metrics. With an advance of 72 and no line height, code
    // point 65 writes "65:0x1.2p+6|0x0p+0|".
    float line_height = 0.0f;
    source.char_metrics.read(code_point, [&line_height](const nimbel::common::CharMetrics& metrics) {
      line_height = metrics.line_height_72;
    });
    key.number(code_point).text(":").real(substitution::pdf_source_nominal_advance_72(code_point, source)).text("|");
    key.real(line_height).text("|");
  }
}

}  // namespace

// An input that the choice reads but this key omits would let two differing records share one
// remembered face, so a new input has to be written here too.
std::string FontAdjuster::make_selection_cache_key(const FontInfo& source, const FontInfo* context) {
  KeyWriter key;
  // The current profile's id is part of the key, so a face remembered under one profile is not
  // found under another with a different id.
  key.text("curated-v2|").sized(WordTargetProfileRegistry::current().id()).text("|");
  key.sized(source.source_font_identity).text("|").sized(source.source_font_name).text("|");
  write_face(key, source);
  write_descriptor(key, source);
  write_text(key, source);
  // Cannot be confused with a key that has a context, since that one continues with the digits of
  // a length.
  if (context == nullptr) return key.text("no-context").take();
  key.sized(physical_face_id(*context)).text("|");
  key.sized(candidate_policy_key(*context)).text("|");
  key.number(substitution::face_structure_class(*context));
  return key.take();
}

}  // namespace font
