#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "docx/writer/raw_xml_pieces.h"

namespace razizov::serialize::detail {

// Writes out the body children that no later step changes while the body is still being built,
// so the main part's tree never holds the whole document. A child is settled once a paragraph
// follows it (a section break writes its properties into the body's last paragraph); a
// paragraph holding section properties stays a node, since header and footer references are
// added to it later. Each run of written children is left in the tree as one marker that
// `splice_flushed_body` replaces with the run's text.
class BodyFlush {
 public:
  // Writes once `batch` blocks were added since the last write (0: never).
  BodyFlush(pugi::xml_node body, std::size_t batch) : body_(body), batch_(batch) {}

  // Called after each block is added to the body.
  void block_added();
  std::vector<std::string> take_segments() { return std::move(segments_); }

 private:
  void flush_settled();

  pugi::xml_node body_;
  std::size_t batch_;
  std::size_t waiting_ = 0;
  pugi::xml_node last_kept_;  // the last marker or section paragraph; the rest follows it
  std::vector<std::string> segments_;
};

// The bytes of the saved main part with the markers of `segments`, in order, replaced by their
// text, and the markers of `pieces` in both by theirs: the part's data, built in place.
std::vector<std::uint8_t> splice_flushed_body(std::string_view xml, const std::vector<std::string>& segments,
                                              const RawXmlPieces& pieces);

}  // namespace razizov::serialize::detail
