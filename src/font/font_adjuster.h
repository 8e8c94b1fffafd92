#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/font_info.h"
#include "font/renderer_profiles.h"
#include "model/text_model.h"

namespace font {

// The font substitution and width compensation engine: output faces, names and measures of spans.
class FontAdjuster {
 public:
  // ---- Substitution engine (src/font/substitution/): the face of the catalogue that replaces
  // each source font and run, and the decisions kept for the document being read. ----

  // The face bound to one source font and every text code point its records brought (a code
  // point keeps the weight it arrived with first).
  struct SourceFaceBinding {
    int32_t index = -1;  // catalogue index; -1 unbound
    nimbel::common::CodePointValues code_points;
    // Faces found not to show `code_points`, with the number of code points then: the code
    // points only grow, so at the same number the face is refused again.
    std::unordered_map<int32_t, std::size_t> refused;
  };
  // The ladder's answer for one selection key: the face (catalogue index, -1 none) and whether
  // it carries the source font's family.
  struct LadderChoice {
    int32_t index = -1;
    bool name_matched = false;
  };
  using SelectionCache = std::unordered_map<std::string, LadderChoice>;
  using AlternateCache = std::unordered_map<std::string, int32_t>;
  using SourceBindings = std::unordered_map<std::string, SourceFaceBinding>;

  FontAdjuster() = default;
  virtual ~FontAdjuster() = default;
  FontAdjuster(const FontAdjuster&) = default;
  FontAdjuster(FontAdjuster&&) noexcept = default;
  FontAdjuster& operator=(const FontAdjuster&) = default;
  FontAdjuster& operator=(FontAdjuster&&) noexcept = default;

  // The language class of weighted code points: the script bucket with the largest weight
  // (Latin when none), Han read as Japanese when kana weighs more than a fifth of it.
  virtual nimbel::common::FontLanguage detect_language(const nimbel::common::CodePointValues& weights) const;
  // As above; Chinese becomes Traditional when the face's code pages have Big5 and not GB.
  nimbel::common::FontLanguage detect_language(const nimbel::common::CodePointValues& weights,
                                               const nimbel::common::FontInfo& face) const;
  // The normalized font key of a name.
  virtual std::string resolve_font_name(const std::string& name) const;
  // Gives `info` the attributes of its replacement face: the face bound to its source font,
  // else the candidate ladder's, memoised for identical input. Without any face the record's
  // face fields are emptied, so it shows it is unresolved. True when the bound face was taken:
  // that answer depends on `info` and on the binding's face alone.
  virtual bool select_replacement(nimbel::common::FontInfo& info, const nimbel::common::FontInfo* context);
  // The ladder's choice for `info` leaving out one face (a physical id); false, and `info`
  // unchanged, when there is none. Binds no source font; the choice is memoised apart from the
  // replacement choices and forgotten with them.
  bool select_alternate_replacement(nimbel::common::FontInfo& info, std::string_view excluded_physical_id);
  // select_replacement through its virtual slot.
  bool adjust_font(nimbel::common::FontInfo& info, const nimbel::common::FontInfo* context);
  // The catalogue index of the face bound to the source font of `info`; -1 when unbound.
  int32_t bound_face(const nimbel::common::FontInfo& info) const;

  // The key under which a choice for `source` (with the face already chosen for related text,
  // or null) is memoised: every input the choice depends on, in a fixed text form.
  static std::string make_selection_cache_key(const nimbel::common::FontInfo& source,
                                              const nimbel::common::FontInfo* context);

  // Candidate filters shared by every selection path.
  // Latin-like text stays off CJK faces unless `mapped` (the face is the source's curated
  // family) or the source font itself has CJK code pages.
  static bool candidate_allowed_by_script_context(const nimbel::common::FontInfo& face,
                                                  const nimbel::common::FontInfo& source, bool mapped);
  // The face is the curated Word family of the source's name, or a metric surrogate of it.
  static bool candidate_matches_curated_source_mapping(const nimbel::common::FontInfo& face,
                                                       const nimbel::common::FontInfo& source);
  // The curated Word family of the source's font name (a standard-14 or metric-compatible
  // PostScript name read as the Word family it names).
  static std::optional<std::string> mapped_source_family(const nimbel::common::FontInfo& source);
  // The face has a glyph for every letter of the code points (for every code point that needs a
  // glyph when there is no letter).
  static bool has_exact_glyph_coverage(const nimbel::common::FontInfo& face,
                                       const nimbel::common::CodePointValues& code_points);

  // Forgets the memoised choices (the source bindings stay).
  void clear_selection_cache();
  // Forgets every choice and binding: called when the next document starts, so no face depends
  // on what was read before.
  void clear_document_state();
  // True when a binding moved to another face since the last call; clears the flag.
  bool take_bindings_changed();
  const SelectionCache& selection_cache() const { return selection_cache_; }
  const SourceBindings& source_bindings() const { return source_bindings_; }

  // OCR text tests (font_adjuster_ocr_text.cpp): at least one Latin letter and no letter of an
  // East Asian or complex script; spaces, digits, punctuation, symbols, marks and the other
  // alphabets (Cyrillic, Greek) are neutral.
  static bool is_latin_only_ocr_span(const nimbel::common::TextSpan& span);
  static bool is_latin_only_ocr_text_line(const nimbel::common::TextLine& line);

  // ---- Name keys (font_name_normalisation.cpp). One rule for every key: ASCII letters
  // lower-cased, ASCII digits and bytes >= 0x80 kept, everything else dropped. ----

  // Drops a subset tag ("ABCDEF+"), then applies the key rule.
  static std::string normalize_font_name(std::string_view name);
  // Cuts one trailing style word, then "mt", then "std" or "ps"; never empties the name.
  static std::string extract_font_family(const std::string& name);
  // True for one of the style words above, in any case ("Bold", "semibold").
  static bool is_style_word(std::string_view word);
  // The normalized name with every trailing style word and vendor suffix removed.
  static std::string canonical_family_key(std::string_view name);
  // Text after the first '+', ASCII letters and digits lower-cased, one style word cut.
  static std::string symbol_family_key(std::string_view name);
  static bool is_symbol_charset_family(std::string_view name);
  // True for a TeX font family with an encoding of its own, a stem and its design size
  // ("cmmi10", "MSAM10", "lcmss8"): installed faces of such families draw other signs at the
  // Unicode code points of their codes.
  static bool is_tex_encoded_family(std::string_view name);
  // The Latin family of a native CJK family name, else the name without its subset tag.
  static std::string map_cjk_font_name(const std::string& name);
  // True for a Latin family name of the CJK table above ("SimSun", "MingLiU").
  static bool is_cjk_latin_family(std::string_view name);
  // The font name inside a source-font identity key.
  static std::string source_family_name(std::string_view key);
  // The family a document names for a catalogue face: the Word family it is a metric
  // surrogate of ("Arial" for Liberation Sans), else its own family.
  static std::string serialized_family_for_face(const nimbel::common::FontInfo& face);
  // The Word family (with style words) of a standard-14 or metric-compatible PostScript name,
  // else the name without everything up to its first '+'.
  static std::string map_base14_font_name(const std::string& name);
  // The Word family alone ("Arial" for "Helvetica-Bold") of such a name; empty for any other.
  static std::string base14_family(std::string_view name);
  // One of the fourteen standard PDF font names, exactly.
  static bool is_base14_font(std::string_view name);
  // The catalogue face whose physical id (ResolvedFaceId::physical_id) is `id`, or null; the
  // positions found are kept per thread.
  static const nimbel::common::FontInfo* find_resolved_font_face(std::string_view id);

  // Renderer profiles and Word width prediction (word_width_prediction.cpp,
  // word_glyph_widths.cpp). Sizes are quantised to half points; a superscript or subscript run
  // is predicted at two thirds of its width; a width that cannot be predicted is 0.
  static float quantized_docx_font_size(float size);
  static int32_t renderer_ppem_from_font_size(float size);
  static bool is_cjk_designed_face(const nimbel::common::FontInfo& face);
  static FontRendererProfile renderer_profile_for_docx_span(const nimbel::common::TextSpan& span,
                                                            bool use_context);
  static float advance_72_for_renderer(uint32_t code_point, const nimbel::common::CharMetrics& metrics,
                                       float size, FontRendererProfile profile, bool cjk_face,
                                       bool east_asia_hint);
  static float fallback_advance_72_for_renderer(uint32_t code_point, float size,
                                                FontRendererProfile profile);
  // Sum of the advances at 72 pt (TAB skipped); the caller scales by size / 72.
  static float compute_font_span_width(const std::vector<nimbel::common::Char>& chars,
                                       const nimbel::common::FontInfo& face, float unused, float size,
                                       FontRendererProfile profile, bool east_asia_hint);
  static DocxTargetRunWidths predict_docx_target_run_widths(const nimbel::common::TextSpan& span,
                                                            const nimbel::common::FontInfo& face,
                                                            GlyphWidthCharFilter filter,
                                                            FontRendererProfile profile);
  static float predict_docx_shaped_glyph_width(const nimbel::common::TextSpan& span,
                                               const nimbel::common::FontInfo& face,
                                               GlyphWidthCharFilter filter, FontRendererProfile profile);
  static float predict_docx_glyph_width_72(const nimbel::common::TextSpan& span,
                                           const nimbel::common::FontInfo& face, GlyphWidthCharFilter filter,
                                           GlyphAdvanceMode mode, FontRendererProfile profile);
  static float predict_docx_glyph_width(const nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face,
                                        GlyphWidthCharFilter filter, GlyphAdvanceMode mode,
                                        FontRendererProfile profile);
  static float predict_docx_scaled_glyph_width(const nimbel::common::TextSpan& span,
                                               const nimbel::common::FontInfo& face, int32_t scale,
                                               GlyphWidthCharFilter filter, GlyphAdvanceMode mode,
                                               FontRendererProfile profile);
  static float predict_docx_word_compatible_run_width(const nimbel::common::TextSpan& span,
                                                      const nimbel::common::FontInfo& face,
                                                      GlyphWidthCharFilter filter, FontRendererProfile profile);
  static DocxTargetRunGeometry predict_docx_target_run_geometry(const nimbel::common::TextSpan& span,
                                                                const nimbel::common::FontInfo& face,
                                                                GlyphWidthCharFilter filter,
                                                                FontRendererProfile profile);
  // The run at the span's scale plus its character spacing.
  static DocxRenderedWidth predict_docx_rendered_width(const nimbel::common::TextSpan& span,
                                                       const nimbel::common::FontInfo& face);
  static int32_t serialize_docx_horizontal_scale(const nimbel::common::TextSpan& span, float ratio,
                                                 int32_t fallback);
  static float effective_docx_horizontal_scale(const nimbel::common::TextSpan& span, int32_t scale);

  // Resolved font plans on spans (resolved_font_plans.cpp): bind the face identity, finalise the
  // measured plan, check it before writing; a legacy plan when no face can be verified.
  static bool bind_resolved_font_plan_identity(nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face);
  static bool finalize_resolved_font_plan(nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face);
  // finalize_resolved_font_plan of a span whose plan is not final, from `measured`, a run it finalised
  // in `face` with the span's text, code points, face and profile ids, family and size. The
  // measurement reads nothing else of a run, so it is taken over; the scale, spacing and line
  // height and the hash are the span's own.
  static bool finalize_resolved_font_plan_like(nimbel::common::TextSpan& span, const nimbel::common::TextSpan& measured,
                                               const nimbel::common::FontInfo& face);
  static bool resolved_font_plan_matches_span(const nimbel::common::TextSpan& span);
  static bool use_legacy_metric_fallback(nimbel::common::TextSpan& span, const nimbel::common::FontInfo* face,
                                         const std::string& reason);
  static bool is_legacy_metric_fallback(const nimbel::common::TextSpan& span);
  // Drops everything of the plan but its identity (profile, face and measured family).
  static void invalidate_resolved_font_plan_metrics(nimbel::common::TextSpan& span);

  // Span metric adjustment (span_metric_adjustment.cpp): scale, spacing and the word-gap flag
  // of a style, kept consistent with the span's plan.
  // Fits the span to `target_width` (its scale to `scale_target_width` when that is positive)
  // less `inset`, measured in `face`.
  void adjust_span_metrics(nimbel::common::TextSpan& span, const nimbel::common::FontInfo& face, float target_width,
                           float scale_target_width, int unused_count, float inset, bool unused_flag,
                           FontRendererProfile profile);
  virtual int32_t compute_font_scale(float target_width, float natural_width, int32_t fallback_scale);
  virtual float compute_char_space(float target_width, float natural_width, int32_t scale, int32_t slots,
                                   float font_size, nimbel::common::FontLanguage language);
  static void apply_docx_horizontal_metrics(nimbel::common::Style& style, double scale, float spacing,
                                            bool word_gap_spacing);
  static void apply_docx_horizontal_metrics(nimbel::common::TextSpan& span, double scale, float spacing,
                                            bool word_gap_spacing);
  static void apply_docx_character_spacing(nimbel::common::TextSpan& span, float spacing, bool word_gap_spacing);
  static void clear_docx_character_spacing(nimbel::common::TextSpan& span, bool word_gap_spacing);
  static void apply_docx_horizontal_scale(nimbel::common::Style& style, double scale);
  // OCR spans are always written at 100 % width; spans of PDF text keep their scale.
  static void normalize_ocr_span_horizontal_scale(nimbel::common::TextSpan& span);
  // Short raised spans of a line (one to three characters, a circled number or a smaller size)
  // become superscripts at the size of the span before them.
  static void normalize_superscript_font_metrics(nimbel::common::TextLine& line);
  static void normalize_superscript_font_metrics(std::vector<nimbel::common::TextLine>& lines);

  // Source width prediction for PDF spans (source_width_prediction.cpp), from the source font's
  // record; 0 when the width cannot be predicted.
  static float predict_pdf_source_nominal_glyph_width(const nimbel::common::TextSpan& span,
                                                      const nimbel::common::FontInfo& font);
  static float predict_pdf_source_nominal_non_space_glyph_width(const nimbel::common::TextSpan& span,
                                                                const nimbel::common::FontInfo& font);
  static float predict_pdf_source_nominal_glyph_advance(uint32_t code_point, float size,
                                                        const nimbel::common::FontInfo& font);
  static float predict_pdf_source_glyph_width(const nimbel::common::TextSpan& span,
                                              const nimbel::common::FontInfo& font);
  static float predict_pdf_source_non_space_glyph_width(const nimbel::common::TextSpan& span,
                                                        const nimbel::common::FontInfo& font);

 private:
  // Binds the source key to the face at `index` (see replacement_selection.cpp).
  void bind_source_face(const std::string& binding_key, int32_t index,
                        const nimbel::common::CodePointValues& code_points);

  SelectionCache selection_cache_;
  AlternateCache alternate_cache_;  // selection key and excluded face -> index, -1 for none
  SourceBindings source_bindings_;
  bool bindings_changed_ = false;
};

// The key the curated policy knows a catalogue face by: the normalized family when it is a
// curated key, else the canonical family key (of the normalized family when the family gives
// none).
std::string candidate_policy_key(const nimbel::common::FontInfo& face);

}  // namespace font
