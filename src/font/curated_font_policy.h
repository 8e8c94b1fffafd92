#pragma once

#include <optional>
#include <string_view>

namespace font {

// The Word-safe font families a document may name, the source-font name prefixes that map onto
// them and the installed families that are metric-compatible with them. Arguments named `key`
// are normalized font names (FontAdjuster::normalize_font_name); results point into constant
// tables. Pure lookups, safe from any thread.
class CuratedFontPolicy {
 public:
  CuratedFontPolicy() = delete;

  // The Word family of a curated key, else of the first alias prefix the key begins with.
  static std::optional<std::string_view> mapped_family(std::string_view key);
  // The Word family a non-curated key is a metric-compatible substitute for.
  static std::optional<std::string_view> metric_surrogate_target(std::string_view key);
  // metric_surrogate_target of any family name ("Liberation Sans" gives "Arial").
  static std::optional<std::string_view> metric_surrogate_target_for_family(std::string_view family);

  static bool is_word_safe_family(std::string_view key);
  static bool is_cjk_ui_family(std::string_view key);
  static bool is_large_coverage_fallback(std::string_view key);
  static bool is_fixed_pitch_family(std::string_view key);
  // The curated family's native name ("宋体" for "simsun"), when it has one.
  static std::optional<std::string_view> localized_alt_name(std::string_view key);
  // The key of the curated family whose native name is `name`.
  static std::optional<std::string_view> family_key_for_localized_name(std::string_view name);
};

}  // namespace font
