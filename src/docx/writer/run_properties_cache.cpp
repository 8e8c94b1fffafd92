#include "docx/writer/run_properties_cache.h"

#include "docx/writer/run_properties_xml.h"
#include "docx/writer/xml_sink.h"

namespace razizov::serialize::detail {
namespace {

// A cheap first look: styles that differ in size, spacing, scale, position or weight are not
// equal. It only rules out; equality is the style's own comparison.
bool may_be_equal(const model::RunStyle& a, const model::RunStyle& b) {
  return a.sizePt == b.sizePt && a.characterSpacing == b.characterSpacing && a.scalePercent == b.scalePercent &&
         a.position == b.position && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

std::string_view RunPropertiesCache::rPr_xml(const model::RunStyle& style) {
  ++uses_;
  Entry* oldest = &entries_.front();
  for (Entry& entry : entries_) {
    if (entry.last_use != 0 && may_be_equal(entry.style, style) && entry.style == style) {
      entry.last_use = uses_;
      return entry.xml;
    }
    if (entry.last_use < oldest->last_use) oldest = &entry;
  }
  oldest->style = style;
  oldest->xml.clear();
  XmlTextSink sink(oldest->xml);
  sink.open("w:rPr");
  write_run_style_rPr(sink, style, complexScriptSize_);
  sink.close();
  oldest->last_use = uses_;
  return oldest->xml;
}

}  // namespace razizov::serialize::detail
