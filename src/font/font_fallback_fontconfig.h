#pragma once

#include "font/font_fallback.h"

namespace fontfallback::detail {

// The six platform operations over fontconfig (matching, cascade lists per language, character
// sets) and FreeType (OS/2 and post tables for traits). Requested family names pass through the
// alias table first, so "Arial" asks for its metric-compatible face.
class FontFallbackFontconfig final : public FontFallbackBase {
 public:
  FontHandle GetBaseFont(const FontQuery& query) override;
  bool CheckCodepointCoverage(const FontHandle& font, uint32_t code_point) override;
  std::vector<FontHandle> GetFallbackCandidates(const FontHandle& base,
                                                const std::vector<Language>& languages) override;
  FontHandle GetLastResortFont(const FontHandle& base, uint32_t code_point) override;
  TraitProfile ExtractTraitProfile(const FontHandle& font) override;
  FontResult ExtractResult(const FontHandle& font, bool skip_font_data) override;
};

// Bounds of the process caches of the fontconfig fallback.
inline constexpr std::size_t kMaxTraitCacheEntries = 1024;
inline constexpr std::size_t kMaxCandidateCacheEntries = 256;
// At most this many faces are taken from one cascade, and this many candidates in all.
inline constexpr std::size_t kMaxCascadeFaces = 128;
inline constexpr std::size_t kMaxCandidates = 512;

void clear_fontconfig_fallback_caches();

}  // namespace fontfallback::detail
