/*
 * Finds the font record that stands for a span, falling back step by step and ending in a shared
 * empty record, so callers always get a valid reference. For DOCX, the fitting and sampling
 * lookups also load the renderer metrics of the span's characters into the face they return. The
 * paragraph variant adds two caches for spans already bound to a face: the last face found, and
 * the set of face, size and character combinations already loaded.
 */
#include "docx/line_fitting/docx_span_faces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "font/docx_measure_span.h"
#include "font/font_adjuster.h"
#include "pdf/pdf_font.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

// Never changed after its creation; thread-safe as a function-local static.
const FontInfo& empty_face() {
  static const FontInfo face;
  return face;
}

}  // namespace

const FontInfo& DocxSpanFaces::loaded(const FontInfo& face, const TextSpan& span) const {
  if (is_docx()) load_renderer_metrics_for_span(face, span);
  return face;
}

const FontInfo& DocxSpanFaces::lookup(const TextSpan& span, bool sampling) const {
  if (!span.font_plan.physical_id.empty()) {
    // A bound id decides alone: if no face is found for it, the result is the empty record and the
    // family names are not tried.
    const FontInfo* face = font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
    return face == nullptr ? empty_face() : loaded(*face, span);
  }
  if (fonts_ == nullptr) return empty_face();
  const bool bold = span.style.bold;
  const bool italic = span.style.italic;
  const std::string& family = span.style.font_family;
  const std::string& normalized = span.style.matched_font_name;
  // When sampling, a family equal to the normalised name is skipped here, because the last lookup
  // below asks for that name anyway.
  if (is_docx() && !family.empty() && !(sampling && family == normalized)) {
    const FontInfo& face = fonts_->get_font_info(bold, italic, font::FontAdjuster::normalize_font_name(family));
    if (!face.path.empty()) {
      loaded(face, span);
      // Metrics are loaded before this test, since loading may be what fills the table it looks
      // at.
      if (!sampling || has_metrics(face)) return face;
    }
  }
  return loaded(fonts_->get_font_info(bold, italic, normalized), span);
}

const FontInfo& DocxSpanFaces::span_face_for_fitting(const TextSpan& span) const { return lookup(span, false); }

const FontInfo& DocxSpanFaces::span_face_for_sampling(const TextSpan& span) const { return lookup(span, true); }

const FontInfo& DocxSpanFaces::span_source_font(const TextSpan& span) const {
  if (fonts_ == nullptr) return empty_face();
  const std::string& name = span.source_font_identity.empty() ? span.style.matched_font_name : span.source_font_identity;
  // The plan's bound face plays no part here and no renderer metrics are loaded.
  return fonts_->get_font_info(span.style.bold, span.style.italic, name);
}

namespace {

template <typename T>
char* write_bytes(char* out, const T& value) {
  std::memcpy(out, &value, sizeof(T));
  return out + sizeof(T);
}

// The face's address, then the size and every character's code point as raw bytes, written in
// place: the key is sized once.
void write_bound_key(const FontInfo& face, const TextSpan& span, std::string& key) {
  // The length must match the writes below byte for byte. With an 8-byte address, a 4-byte size
  // and 4-byte code points, five characters need 32 bytes.
  key.resize(sizeof(&face) + sizeof(span.style.font_size) + span.chars.size() * sizeof(nimbel::common::Char::code_point));
  char* out = write_bytes(key.data(), &face);
  out = write_bytes(out, span.style.font_size);
  for (const nimbel::common::Char& c : span.chars) out = write_bytes(out, c.code_point);
}

}  // namespace

const FontInfo* ParagraphSpanFaces::plan_face(const std::string& physical_id) const {
  // A failed lookup leaves the pointer null, so the same id is searched again next time instead of
  // being remembered as missing.
  if (last_face_ == nullptr || physical_id != last_id_) {
    last_face_ = font::FontAdjuster::find_resolved_font_face(physical_id);
    last_id_ = physical_id;
  }
  return last_face_;
}

const FontInfo& ParagraphSpanFaces::bound_face(const TextSpan& span) const {
  const FontInfo* face = plan_face(span.font_plan.physical_id);
  if (face == nullptr) return empty_face();
  // The key buffer is a member so that its storage is reused from span to span; the set keeps its
  // own copy.
  write_bound_key(*face, span, key_);
  if (loaded_.contains(key_)) return *face;
  loaded(*face, span);
  // A face without a path is not recorded, so its metrics are requested again for the next equal
  // span.
  if (!face->path.empty()) loaded_.insert(key_);
  return *face;
}

const FontInfo& ParagraphSpanFaces::span_face_for_fitting(const TextSpan& span) const {
  return is_docx() && !span.font_plan.physical_id.empty() ? bound_face(span) : lookup(span, false);
}

const FontInfo& ParagraphSpanFaces::span_face_for_sampling(const TextSpan& span) const {
  return is_docx() && !span.font_plan.physical_id.empty() ? bound_face(span) : lookup(span, true);
}

}  // namespace morvent::common
