#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "docx/model/run_style.h"

namespace razizov::serialize::detail {

// The written w:rPr element of the run styles of one part. Writing the properties is most of a
// run's cost, and a document's runs share a few hundred styles. The text is a function of the
// style alone, so an equal style reuses it. Past `kMaxEntries` styles the cache starts afresh,
// so its size stays bounded whatever the document.
class RunPropertiesCache {
 public:
  static constexpr std::size_t kMaxEntries = 4096;

  // With `complexScriptSize` the elements are those of a paragraph mark (run_properties_xml.h).
  explicit RunPropertiesCache(bool complexScriptSize = false) : complexScriptSize_(complexScriptSize) {}

  // The w:rPr element of a text run of `style`, as the raw print lays it out.
  std::string_view rPr_xml(const model::RunStyle& style);

 private:
  // Hashes the members that tell styles apart most often; equal styles hash equal.
  struct StyleHash {
    std::size_t operator()(const model::RunStyle& style) const;
  };

  bool complexScriptSize_;
  std::unordered_map<model::RunStyle, std::string, StyleHash> written_;
};

}  // namespace razizov::serialize::detail
