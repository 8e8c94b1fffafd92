#include "docx/writer/run_properties_cache.h"

#include <functional>
#include <optional>
#include <utility>

#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_sink.h"
#include "model/hash_mix.h"

namespace razizov::serialize::detail {
namespace {

std::size_t text_hash(const std::optional<std::string>& text) {
  return text ? std::hash<std::string_view>()(*text) : 0;
}

}  // namespace

// std::hash<double> gives 0.0 and -0.0, which compare equal, the same value.
std::size_t RunPropertiesCache::StyleHash::operator()(const model::RunStyle& style) const {
  std::size_t seed = std::hash<double>()(style.sizePt.value_or(0.0));
  morvent::utils::hash_mix(seed, text_hash(style.ascii));
  morvent::utils::hash_mix(seed, text_hash(style.color));
  morvent::utils::hash_mix(seed, static_cast<std::size_t>(style.characterSpacing.value_or(0)));
  morvent::utils::hash_mix(seed, static_cast<std::size_t>(style.scalePercent.value_or(0)));
  morvent::utils::hash_mix(seed, static_cast<std::size_t>(style.position.value_or(0)));
  morvent::utils::hash_mix(seed, (style.bold ? 1U : 0U) | (style.italic ? 2U : 0U) | (style.underline ? 4U : 0U) |
                                     (style.rtl ? 8U : 0U) | (style.smallCaps ? 16U : 0U));
  return seed;
}

std::string_view RunPropertiesCache::rPr_xml(const model::RunStyle& style) {
  if (const auto found = written_.find(style); found != written_.end()) return found->second;
  if (written_.size() >= kMaxEntries) written_.clear();
  std::string xml;
  XmlTextSink sink(xml);
  sink.open("w:rPr");
  write_run_style_rPr(sink, style, complexScriptSize_);
  sink.close();
  return written_.emplace(style, std::move(xml)).first->second;
}

}  // namespace razizov::serialize::detail
