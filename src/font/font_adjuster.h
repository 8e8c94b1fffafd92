#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "font/font_info.h"
#include "model/text_model.h"

namespace font {

// Adjusts the output font measures of spans.
class FontAdjuster {
 public:
  // ---- Substitution engine (src/font/substitution/): the face of the catalogue that replaces
  // each source font and run, and the decisions kept for the document being read. ----

  // The face bound to one source font and every text code point its records brought (a code
  // point keeps the weight it arrived with first).
  struct SourceFaceBinding {
    int32_t index = -1;  // catalogue index; -1 unbound
    nimbel::common::CodePointValues code_points;
  };
  using SelectionCache = std::unordered_map<std::string, int32_t>;
  using SourceBindings = std::unordered_map<std::string, SourceFaceBinding>;

  FontAdjuster() = default;
  FontAdjuster(const FontAdjuster&) = default;
  FontAdjuster(FontAdjuster&&) noexcept = default;
  FontAdjuster& operator=(const FontAdjuster&) = default;
  FontAdjuster& operator=(FontAdjuster&&) noexcept = default;
  virtual ~FontAdjuster() = default;

  // The language class of weighted code points: the script bucket with the largest weight
  // (Latin when none), Han read as Japanese when kana weighs more than a fifth of it.
  virtual nimbel::common::FontLanguage detect_language(const nimbel::common::CodePointValues& weights) const;
  // As above; Chinese becomes Traditional when the face's code pages have Big5 and not GB.
  nimbel::common::FontLanguage detect_language(const nimbel::common::CodePointValues& weights,
                                               const nimbel::common::FontInfo& face) const;
  // The normalized font key of a name.
  virtual std::string resolve_font_name(const std::string& name) const;
  // Gives `info` the attributes of its replacement face: the face bound to its source font,
  // else the cached choice for identical input, else the candidate ladder's. Without any face
  // the record's face fields are emptied, so it shows it is unresolved.
  virtual void select_replacement(nimbel::common::FontInfo& info, const nimbel::common::FontInfo* context);
  // The ladder's choice for `info` leaving out one face (a physical id); false, and `info`
  // unchanged, when there is none. Keeps no decision.
  bool select_alternate_replacement(nimbel::common::FontInfo& info, std::string_view excluded_physical_id) const;
  // select_replacement through its virtual slot.
  void adjust_font(nimbel::common::FontInfo& info, const nimbel::common::FontInfo* context);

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
  // OCR spans are always written at 100 % width; spans of PDF text keep their scale.
  static void normalize_ocr_span_horizontal_scale(nimbel::common::TextSpan& span);

 private:
  // Binds the source key to the face at `index` (see replacement_selection.cpp).
  void bind_source_face(const std::string& binding_key, int32_t index,
                        const nimbel::common::CodePointValues& code_points);

  SelectionCache selection_cache_;
  SourceBindings source_bindings_;
  bool bindings_changed_ = false;

 public:
  // Clears the span's DOCX character spacing: spacing 0, horizontal scale 100 when below 1,
  // and `exact` stored as the flag that the spacing is an exact value to be written.
  static void clear_docx_character_spacing(nimbel::common::TextSpan& span, bool exact);

  // OCR text tests (font_adjuster_ocr_text.cpp): at least one Latin letter and no letter of
  // another script; spaces, digits, punctuation, symbols and marks are neutral.
  static bool is_latin_only_ocr_span(const nimbel::common::TextSpan& span);
  static bool is_latin_only_ocr_text_line(const nimbel::common::TextLine& line);

  // True when the span's stored font plan still fits it: no plan, or a plan measured for the
  // span's own font family.
  static bool resolved_font_plan_matches_span(const nimbel::common::TextSpan& span);
};

// The key the curated policy knows a catalogue face by: the normalized family when it is a
// curated key, else the canonical family key (of the normalized family when the family gives
// none).
std::string candidate_policy_key(const nimbel::common::FontInfo& face);

}  // namespace font
