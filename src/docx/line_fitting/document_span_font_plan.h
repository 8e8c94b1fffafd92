#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "docx/line_fitting/span_font_binding.h"
#include "model/page.h"

// One catalogue face per group of like spans for the whole DOCX document: spans of one source
// font, style and script share a face, and East Asian groups of one family share one face.
namespace morvent::common {

// The spans of one source font, bold/italic and script class, and the face chosen for them.
struct FontResolutionGroup {
  std::string source_font_identity;
  std::string family_key;    // normalized source family without its style words
  int32_t script_class = 0;  // 0 no letter, else 1 + the script of the first letter
  nimbel::common::FontInfo request;
  std::map<uint32_t, nimbel::common::Char> code_points;  // the first character met per code point
  std::bitset<256> latin1_met;  // the code points below 256 that code_points has, asked first
  nimbel::common::FontInfo resolved;                     // resolved only with a path
};

class DocumentSpanFontPlan {
 public:
  // `ocr_document_face` may be null; without `final_plan` faces and names are written but no
  // plan is finalised.
  DocumentSpanFontPlan(font::FontManager& fonts, const nimbel::common::FontInfo* ocr_document_face,
                       bool final_plan);

  // Splits, groups and binds every span of the pages; false only in the final call when a span's
  // plan could neither be finalised nor rescued.
  bool run(std::vector<nimbel::common::Page>& pages);
  // Binds the spans of one text object line by line: letter spans to their group faces, each
  // symbol-only span to the face of its nearest neighbour on the line.
  void resolve_text_object_line_fonts(nimbel::common::TextObject& text);

  // "length:identity|bold|italic|script class", with the distinct code points that need a glyph
  // appended for a span without letters; empty for a span without a source font.
  static std::string span_group_key(const nimbel::common::TextSpan& span, const font::FontManager& fonts);
  // The key groups of one family and script share: East Asian scripts share one.
  static std::string language_group_key(const std::string& group_key, const FontResolutionGroup& group);

 private:
  using SpanFaceCache = std::unordered_map<const nimbel::common::TextSpan*, const nimbel::common::FontInfo*>;

  // A span prepared for its OCR face (Latin-only OCR lines: Latin language and the Latin default
  // family; `reset_symbol_only_plans` drops the plan of a span without letters).
  void prepare_span(nimbel::common::TextSpan& span, bool latin_line, bool reset_symbol_only_plans);
  // Each span prepared, then cut into metric runs.
  void prepare_span_runs(std::vector<nimbel::common::TextSpan>& spans, bool latin_line, bool reset_symbol_only_plans);
  // The line pass; `lines_cut` when `prepare_page` has cut the object's lines.
  void bind_text_object_lines(nimbel::common::TextObject& text, bool lines_cut);
  void prepare_page(nimbel::common::Page& page);
  void collect_span_into_group(const nimbel::common::TextSpan& span);
  void resolve_group_faces();
  void choose_representatives();
  void resolve_east_asian_unions();
  void unify_group_faces();
  void bind_page(nimbel::common::Page& page);
  void bind_symbol_only_spans(const std::vector<nimbel::common::TextSpan*>& spans, SpanFaceCache& cache);
  void stamp_group_language(nimbel::common::TextSpan& span) const;

  // The group face of a span: its group's resolved face when it has a path, else null.
  const nimbel::common::FontInfo* group_face(const nimbel::common::TextSpan& span) const;
  const nimbel::common::FontInfo* cached_face(const nimbel::common::TextSpan& span, SpanFaceCache& cache) const;

  SpanFontBinder binder_;
  std::map<std::string, FontResolutionGroup> groups_;
  std::map<std::string, std::string> representatives_;  // language key -> group key
  std::map<std::string, std::map<uint32_t, nimbel::common::Char>> east_asian_unions_;
  std::map<std::string, nimbel::common::FontLanguage> languages_;
  std::set<const nimbel::common::TextSpan*> latin_line_spans_;
};

}  // namespace morvent::common
