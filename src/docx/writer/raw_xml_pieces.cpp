#include "docx/writer/raw_xml_pieces.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace razizov::serialize::detail {
namespace {

constexpr const char* kMarkerName = "morvent-raw";
constexpr std::string_view kMarkerStart = "<?morvent-raw ";
constexpr std::string_view kMarkerEnd = "?>";

void append(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The start of the next marker at or after `from`, or npos. Markers are found by their '?',
// which is rare in a part's text; element text and attribute values hold '<' escaped, so
// only a real instruction has "<?" before its name.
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

bool RawXmlPieces::is_last_marker(pugi::xml_node node) const {
  return node.type() == pugi::node_pi && !starts_.empty() && std::strcmp(node.name(), kMarkerName) == 0 &&
         last_number_ == node.value();
}

XmlTextSink& RawXmlPieces::sink_below(pugi::xml_node parent) {
  if (!is_last_marker(parent.last_child())) {
    last_number_ = std::to_string(starts_.size());
    starts_.push_back(text_.size());
    pugi::xml_node marker = parent.append_child(pugi::node_pi);
    marker.set_name(kMarkerName);
    marker.set_value(last_number_.data(), last_number_.size());
  }
  return sink_;
}

std::string_view RawXmlPieces::piece(std::size_t number) const {
  const std::size_t end = number + 1 < starts_.size() ? starts_[number + 1] : text_.size();
  return std::string_view(text_).substr(starts_[number], end - starts_[number]);
}

void RawXmlPieces::append_resolved(std::vector<std::uint8_t>& out, std::string_view printed) const {
  std::size_t copied = 0;  // `printed` up to here is in `out`
  std::size_t search = 0;
  for (std::size_t at = find_marker(printed, 0); at != std::string_view::npos; at = find_marker(printed, search)) {
    const std::size_t digits = at + kMarkerStart.size();
    const std::size_t end = printed.find(kMarkerEnd, digits);
    if (end == std::string_view::npos) break;
    search = end + kMarkerEnd.size();
    std::size_t number = 0;
    const std::from_chars_result parsed = std::from_chars(printed.data() + digits, printed.data() + end, number);
    const bool ours = parsed.ec == std::errc() && parsed.ptr == printed.data() + end && number < starts_.size();
    if (!ours) continue;
    append(out, printed.substr(copied, at - copied));
    append(out, piece(number));
    copied = search;
  }
  append(out, printed.substr(copied));
}

}  // namespace razizov::serialize::detail
