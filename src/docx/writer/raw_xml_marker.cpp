#include "docx/writer/raw_xml_marker.h"

#include <cstring>

namespace razizov::serialize::detail {
namespace {

constexpr const char* kMarkerName = "morvent-raw";
constexpr std::string_view kMarkerStart = "<?morvent-raw ";
constexpr std::string_view kMarkerEnd = "?>";

void append(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The start of the next marker at or after `from`, or npos. Markers are found by their '?',
// which is rare in a part's text, and only a real marker has "<?" before its name: element
// text and attribute values hold '<' escaped.
std::size_t find_marker(std::string_view printed, std::size_t from) {
  while (from < printed.size()) {
    const void* hit = std::memchr(printed.data() + from, '?', printed.size() - from);
    if (!hit) return std::string_view::npos;
    const std::size_t question = static_cast<const char*>(hit) - printed.data();
    if (question > 0 && printed.compare(question - 1, kMarkerStart.size(), kMarkerStart) == 0) return question - 1;
    from = question + 1;
  }
  return std::string_view::npos;
}

}  // namespace

bool append_raw_xml_marker(pugi::xml_node parent, const std::string& xml) {
  if (xml.find(kMarkerEnd) != std::string::npos) return false;
  pugi::xml_node marker = parent.append_child(pugi::node_pi);
  marker.set_name(kMarkerName);
  marker.set_value(xml.data(), xml.size());
  return true;
}

void append_without_raw_xml_markers(std::vector<std::uint8_t>& out, std::string_view printed) {
  std::size_t from = 0;
  for (std::size_t at = find_marker(printed, 0); at != std::string_view::npos; at = find_marker(printed, from)) {
    const std::size_t text_start = at + kMarkerStart.size();
    const std::size_t text_end = printed.find(kMarkerEnd, text_start);
    if (text_end == std::string_view::npos) break;
    append(out, printed.substr(from, at - from));
    append(out, printed.substr(text_start, text_end - text_start));
    from = text_end + kMarkerEnd.size();
  }
  append(out, printed.substr(from));
}

}  // namespace razizov::serialize::detail
