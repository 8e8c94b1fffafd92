#include "pdf/text/span_pieces.h"

#include "pdf/pdf_text_utils.h"
#include "pdf/text/char_style.h"

#include <utility>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;
using utils::PDFUtils;

engine::FPDF_PAGEOBJECT char_source(const Char& c, const std::vector<CharEntry>& entries) {
  return valid_index(c.char_index, entries) ? entries[static_cast<std::size_t>(c.char_index)].info.text_object
                                            : nullptr;
}

void expand_unicode(TextSpan& span, const std::vector<CharEntry>& entries) {
  std::vector<Char> expanded;
  expanded.reserve(span.chars.size());
  for (const Char& c : span.chars) {
    if (!valid_index(c.char_index, entries) || entries[static_cast<std::size_t>(c.char_index)].generated()) {
      expanded.push_back(c);
      continue;
    }
    // The char already holds the first code point as the page shows it (a line-end hyphen,
    // which the engine reports as U+0002, as "-"); only further code points add chars.
    const std::u32string cps =
        PDFUtils::normalized_text_unicodes(entries[static_cast<std::size_t>(c.char_index)].info);
    expanded.push_back(c);
    for (std::size_t k = 1; k < cps.size(); ++k) {
      Char copy = c;
      copy.code_point = cps[k];
      copy.keep = true;
      copy.hyphen = false;
      expanded.push_back(copy);
    }
  }
  span.chars = std::move(expanded);
}

void finish_piece(TextSpan piece, const std::vector<CharEntry>& entries, std::vector<TextSpan>& out) {
  expand_unicode(piece, entries);
  for (const Char& c : piece.chars) {
    if (!valid_index(c.char_index, entries)) continue;
    const CharEntry& e = entries[static_cast<std::size_t>(c.char_index)];
    if (e.generated() || e.info.text_object == nullptr) continue;
    style_from_char(piece, e, FontNameSource::kFontDictionary);
    break;
  }
  piece.source_index = piece.chars.empty() ? -1 : piece.chars.front().char_index;
  piece.cleanup(true);
  PDFUtils::set_span_text(piece);
  out.push_back(std::move(piece));
}

// The span's copy without its chars, the start of every piece cut from it; the span's chars are
// not copied on the way.
TextSpan empty_piece_of(TextSpan& span) {
  std::vector<Char> chars = std::move(span.chars);
  span.chars.clear();
  TextSpan piece = span;
  span.chars = std::move(chars);
  return piece;
}

}  // namespace

std::vector<TextSpan> pieces_by_text_object(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries) {
  std::vector<TextSpan> out;
  out.reserve(rects.size());
  for (RectSpan& r : rects) {
    const TextSpan empty = empty_piece_of(r.span);
    TextSpan piece = empty;
    engine::FPDF_PAGEOBJECT current = nullptr;
    for (const Char& c : r.span.chars) {
      engine::FPDF_PAGEOBJECT source = char_source(c, entries);
      if (source != nullptr && current != nullptr && source != current && !piece.chars.empty()) {
        finish_piece(std::exchange(piece, empty), entries, out);
      }
      if (source != nullptr) current = source;
      piece.chars.push_back(c);
    }
    finish_piece(std::move(piece), entries, out);
  }
  return out;
}

}  // namespace morvent::base
