/*
 * Moves finished blocks of a growing document body out of the XML tree into text, and puts that
 * text back once the rest has been saved. Each run of flushed blocks leaves one marker in the
 * tree, and the n-th marker stands for the n-th segment.
 */
#include "docx/writer/body_flush.h"

#include <cstring>

#include "docx/package/xml_save.h"

namespace razizov::serialize::detail {
namespace {

constexpr const char* kMarkerName = "morvent-flushed";
// Must match how pugixml prints an instruction named kMarkerName, or the splice finds nothing.
constexpr std::string_view kMarker = "<?morvent-flushed?>";

bool is_paragraph(pugi::xml_node node) { return std::strcmp(node.name(), "w:p") == 0; }

bool is_marker(pugi::xml_node node) {
  return node.type() == pugi::node_pi && std::strcmp(node.name(), kMarkerName) == 0;
}

bool holds_section(pugi::xml_node node) {
  return is_paragraph(node) && node.child("w:pPr").child("w:sectPr");
}

pugi::xml_node last_paragraph_from(pugi::xml_node first) {
  pugi::xml_node found;
  for (pugi::xml_node child = first; child; child = child.next_sibling()) {
    if (is_paragraph(child)) found = child;
  }
  return found;
}

}  // namespace

void BodyFlush::block_added() {
  // A batch of 0 turns flushing off; with 3, each third call flushes.
  if (batch_ == 0 || ++waiting_ < batch_) return;
  waiting_ = 0;
  flush_settled();
}

// Paragraphs A, B, S, C, D with a section in S become marker, S, marker, D, with segments AB and
// C.
void BodyFlush::flush_settled() {
  const pugi::xml_node first = last_kept_ ? last_kept_.next_sibling() : body_.first_child();
  const pugi::xml_node last_paragraph = last_paragraph_from(first);
  // The last paragraph and whatever follows it stay in the tree.
  if (!last_paragraph) return;
  for (pugi::xml_node child = first; child != last_paragraph;) {
    // Read before the removal, which destroys child.
    const pugi::xml_node next = child.next_sibling();
    if (holds_section(child)) {
      last_kept_ = child;
    } else {
      if (!is_marker(last_kept_)) {  // a marker kept last is right before `child`
        last_kept_ = body_.insert_child_before(pugi::node_pi, child);
        last_kept_.set_name(kMarkerName);
        segments_.emplace_back();
      }
      append_raw_node_xml(child, segments_.back());
      body_.remove_child(child);
    }
    child = next;
  }
}

std::vector<std::uint8_t> splice_flushed_body(std::string_view xml, const std::vector<std::string>& segments,
                                              const RawXmlPieces& pieces) {
  std::size_t size = xml.size() + pieces.text_size();
  for (const std::string& segment : segments) size += segment.size();
  std::vector<std::uint8_t> out;
  out.reserve(size);
  const auto append = [&out, &pieces](std::string_view text) { pieces.append_resolved(out, text); };
  std::size_t from = 0;
  for (const std::string& segment : segments) {
    // Only xml is searched, so a segment's own text cannot be taken for a marker.
    const std::size_t at = xml.find(kMarker, from);
    if (at == std::string_view::npos) break;
    append(xml.substr(from, at - from));
    append(segment);
    from = at + kMarker.size();
  }
  append(xml.substr(from));
  return out;
}

}  // namespace razizov::serialize::detail
