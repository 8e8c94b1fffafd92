#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "docx/writer/xml_sink.h"

namespace razizov::serialize::detail {

// The XML text of one part written without a tree, in numbered pieces. Each piece stands in
// the tree as a marker naming its number, printed "<?morvent-raw N?>", and the printed part
// is copied with each marker replaced by its piece. Only for a part printed raw (headers and
// footers are printed indented).
class RawXmlPieces {
 public:
  RawXmlPieces() = default;
  RawXmlPieces(const RawXmlPieces&) = delete;
  RawXmlPieces& operator=(const RawXmlPieces&) = delete;

  // A sink that appends to the piece whose marker is `parent`'s last child, or to a new piece
  // whose marker is appended to `parent`: text written right after earlier text in the same
  // parent extends its piece. Its current element is `parent`.
  XmlTextSink& sink_below(pugi::xml_node parent);

  std::size_t text_size() const { return text_.size(); }
  // Appends `printed` to `out` with every marker replaced by its piece.
  void append_resolved(std::vector<std::uint8_t>& out, std::string_view printed) const;

 private:
  bool is_last_marker(pugi::xml_node node) const;
  std::string_view piece(std::size_t number) const;

  std::string text_;                 // every piece, in order of number
  std::vector<std::size_t> starts_;  // where each piece starts in `text_`
  std::string last_number_;          // the last piece's number, as its marker holds it
  XmlTextSink sink_{text_};
};

}  // namespace razizov::serialize::detail
