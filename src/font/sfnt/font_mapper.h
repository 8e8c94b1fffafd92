#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "font/sfnt/font_provider.h"

namespace nimbel::font {

// Picks the font the PDF generator uses for a font name from a PDF: one byte holding the index of
// a standard-14 font, the bytes of a matching provided font, or the embedded CJK fallback font.
// Belongs to one thread.
class FontMapper {
 public:
  // A provided TrueType font's names and style.
  struct FontInfo {
    int64_t index = 0;  // in the provider
    std::string family_name;
    std::string style_name;
    int32_t weight_class = 400;
    float italic_angle = 0.0f;
  };

  // Reads the provided fonts once; `provider` may be null and must outlive the mapper.
  explicit FontMapper(FontProvider* provider);

  std::vector<uint8_t> FindSubset(const std::string& name, int weight, bool italic);
  // The best-scoring provided font's bytes; empty when none is a candidate.
  std::vector<uint8_t> GetExternalFont(const std::string& name, int weight, bool italic) const;
  // Index 0..13: that one byte; any other index: the fallback font.
  std::vector<uint8_t> UseInternalSubst(int index);
  static std::vector<uint8_t> GetDroidSansFallbackFont();

  const std::vector<FontInfo>& infos() const { return infos_; }

 private:
  void InitFontInfo();

  std::vector<uint8_t> fallback_cache_;
  std::vector<FontInfo> infos_;
  FontProvider* provider_;
};

}  // namespace nimbel::font
