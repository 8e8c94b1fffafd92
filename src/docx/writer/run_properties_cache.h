#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "docx/model/run_style.h"

namespace razizov::serialize::detail {

// The written w:rPr element of the last few run styles. A paragraph's runs mostly take turns
// among a few styles (a word and the space after it), and writing the properties is most of
// a run's cost. The text is a function of the style alone, so an equal style reuses it.
class RunPropertiesCache {
 public:
  // With `complexScriptSize` the elements are those of a paragraph mark (run_properties_xml.h).
  explicit RunPropertiesCache(bool complexScriptSize = false) : complexScriptSize_(complexScriptSize) {}

  // The w:rPr element of a text run of `style`, as the raw print lays it out.
  std::string_view rPr_xml(const model::RunStyle& style);

 private:
  static constexpr std::size_t kEntries = 8;

  struct Entry {
    model::RunStyle style;
    std::string xml;
    std::uint64_t last_use = 0;  // 0: empty
  };

  bool complexScriptSize_;
  std::array<Entry, kEntries> entries_;
  std::uint64_t uses_ = 0;
};

}  // namespace razizov::serialize::detail
