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
  bool expanding = false;  // a char added code points: from it on, the chars go to `expanded`
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    const Char& c = span.chars[k];
    const EngineCharInfo* decoded =
        valid_index(c.char_index, entries) && !entries[static_cast<std::size_t>(c.char_index)].generated()
            ? &entries[static_cast<std::size_t>(c.char_index)].info
            : nullptr;
    // The char already holds the first code point as the page shows it (a line-end hyphen,
    // which the engine reports as U+0002, as "-"); only further code points add chars, and a
    // record that kept its code points says when there are none.
    const bool may_add = decoded != nullptr && (!decoded->text_code_point || decoded->more_code_points);
    const std::u32string cps = may_add ? PDFUtils::normalized_text_unicodes(*decoded) : std::u32string();
    if (!expanding && cps.size() > 1) {
      expanding = true;
      expanded.reserve(span.chars.size() + cps.size() - 1);
      expanded.assign(span.chars.begin(), span.chars.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (!expanding) continue;
    expanded.push_back(c);
    for (std::size_t n = 1; n < cps.size(); ++n) {
      Char copy = c;
      copy.code_point = cps[n];
      copy.keep = true;
      copy.hyphen = false;
      expanded.push_back(copy);
    }
  }
  if (expanding) span.chars = std::move(expanded);
}

void finish_piece(TextSpan&& piece, const std::vector<CharEntry>& entries, std::vector<TextSpan>& out) {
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

}  // namespace

std::vector<TextSpan> pieces_by_text_object(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries) {
  std::vector<TextSpan> out;
  out.reserve(rects.size());
  for (RectSpan& r : rects) {
    // The rect's span without its chars: every piece but the last starts as a copy of it, the
    // last takes it.
    TextSpan& rest = r.span;
    std::vector<Char> chars = std::move(rest.chars);
    rest.chars.clear();
    std::size_t begin = 0;  // of the piece being gathered
    engine::FPDF_PAGEOBJECT current = nullptr;
    for (std::size_t k = 0; k < chars.size(); ++k) {
      const engine::FPDF_PAGEOBJECT source = char_source(chars[k], entries);
      if (source != nullptr && current != nullptr && source != current && k > begin) {
        TextSpan piece = rest;
        piece.chars.assign(chars.begin() + static_cast<std::ptrdiff_t>(begin),
                           chars.begin() + static_cast<std::ptrdiff_t>(k));
        finish_piece(std::move(piece), entries, out);
        begin = k;
      }
      if (source != nullptr) current = source;
    }
    if (begin == 0) {
      rest.chars = std::move(chars);
    } else {
      rest.chars.assign(chars.begin() + static_cast<std::ptrdiff_t>(begin), chars.end());
    }
    finish_piece(std::move(rest), entries, out);
  }
  return out;
}

}  // namespace morvent::base
