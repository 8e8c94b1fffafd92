#pragma once

#include "font/font_info.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/program_encoding.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace morvent::base {

// What a font's embedded program states of its style: its weight (none when it states none),
// whether it slants, its units per em and whether its lower-case letters are capitals' shapes.
struct FaceStyle {
  std::optional<bool> bold;
  bool italic = false;
  unsigned units_per_em = 0;
  bool small_caps = false;
};

// The Unicode character map of an embedded font program, inverted: glyph to lowest code point.
struct EmbeddedCmap {
  bool has_unicode_map = false;
  std::unordered_map<std::uint32_t, std::uint32_t> unicode_of_glyph;
};

// What reading a font's program yields; `key` identifies the program bytes (0 for none).
struct FontProgramFacts {
  std::size_t key = 0;
  bool opened = false;               // the bytes open as a face
  nimbel::common::FontInfo parsed;   // the fields the program sets on a fresh record
  bool truetype = false;
  FaceStyle face_style;  // of the program's face (face_style_of)
  std::uint8_t structure_class = 0;  // font::program_structure_class of the face
};

// The engine's nominal widths of a font by code point (thousandths of an em; 0 when the
// engine reports none) and its ascent and descent.
struct FontWidths {
  bool line_metrics_read = false;
  float ascent = 0.0f;
  float descent = 0.0f;

  // The width of `code_point`, from `ask()` the first time it is wanted. The low code points,
  // which most text is made of, sit in a table.
  template <typename Ask>
  float width_of(std::uint32_t code_point, Ask ask) {
    if (code_point < kTabled) {
      if (!tabled_known_[code_point]) {
        tabled_[code_point] = ask();
        tabled_known_[code_point] = true;
      }
      return tabled_[code_point];
    }
    const auto [entry, added] = others_.try_emplace(code_point, 0.0f);
    if (added) entry->second = ask();
    return entry->second;
  }

 private:
  static constexpr std::uint32_t kTabled = 256;
  std::array<float, kTabled> tabled_{};
  std::bitset<kTabled> tabled_known_;
  std::unordered_map<std::uint32_t, float> others_;
};

// What tells two fonts apart cheaply: base name and program size.
struct FontSignature {
  std::string base_name;
  std::size_t program_size = 0;
  bool operator==(const FontSignature&) const = default;
};

// Per-font facts of the thread's open document, keyed by engine font handle. The engine may
// drop a font object with the last page that uses it and make a new one at the same address
// later, so each page confirms its fonts' signatures (confirm) and a handle whose signature
// changed starts afresh. Emptied whenever the document generation changes.
struct DocumentFontCaches {
  std::uint64_t document_generation = 0;
  std::unordered_map<engine::FPDF_FONT, FontSignature> signatures;
  std::unordered_map<engine::FPDF_FONT, int> object_numbers;
  int next_object_number = 1;
  std::unordered_map<engine::FPDF_FONT, FaceStyle> face_styles;
  std::unordered_map<engine::FPDF_FONT, EmbeddedCmap> embedded_cmaps;
  std::unordered_map<engine::FPDF_FONT, ProgramEncoding> program_encodings;
  std::unordered_map<engine::FPDF_FONT, FontProgramFacts> program_facts;
  std::unordered_map<engine::FPDF_FONT, FontWidths> widths;

  // Empties every cache when `generation` is not the one they were filled under.
  void follow(std::uint64_t generation) {
    if (generation == document_generation) return;
    *this = DocumentFontCaches{};
    document_generation = generation;
  }

  // Forgets what is kept for `font` when it had another signature before.
  void confirm(engine::FPDF_FONT font, FontSignature signature) {
    auto [entry, added] = signatures.try_emplace(font, signature);
    if (added || entry->second == signature) return;
    entry->second = std::move(signature);
    object_numbers.erase(font);
    face_styles.erase(font);
    embedded_cmaps.erase(font);
    program_encodings.erase(font);
    program_facts.erase(font);
    widths.erase(font);
  }
};

}  // namespace morvent::base
