/*
 * Gives a text span its font face: writes the face's names and language into the span and, in a
 * final call, measures the span's resolved plan against that face. `bind_span_font` drives the
 * steps: OCR rules first, then a plan already present is only checked again, while an unbound span
 * goes through `choose_face` and `bind_chosen_face`. A failed measurement passes to
 * `recover_span_font_plan`, and a span that can't be rescued sets `success_` to false, which
 * nothing here sets back. Spans are changed in place, so a later call continues from the names and
 * plan an earlier one left.
 */
#include "docx/line_fitting/span_font_binding.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "font/docx_measure_span.h"
#include "font/curated_font_policy.h"
#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "font/ocr_latin_default.h"
#include "font/thread_scratch.h"
#include "font/word_code_point_set.h"
#include "font/word_target_profile.h"
#include "font/word_width_terms.h"
#include "model/code_point_classes.h"
#include "model/style_font_names.h"
#include "model/vel_logger.h"
#include "pdf/pdf_font.h"

namespace morvent::common {
namespace {

using font::FontAdjuster;
using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

constexpr char kWingdingsFamily[] = "Wingdings";
constexpr char kUnknownFamily[] = "unknown";
// Code-page range bits 17 to 20: Japanese, Simplified Chinese, Korean, Traditional Chinese.
constexpr uint32_t kCjkCodePageBits = 0x1E0000;

std::string normalized(std::string_view name) { return FontAdjuster::normalize_font_name(name); }

// The style's three family names set to `family`; the normalized key is the face's own when
// `family` is the face's family.
void write_family(nimbel::common::Style& style, const std::string& family, const FontInfo* face) {
  style.font_family = family;
  nimbel::common::second_family_name(style) = family;
  // The face's stored key belongs to its own family name only. When `family` is another name for
  // the face, such as a differing serialized one, the key is computed from that name, so name and
  // key stay a pair.
  const bool own_key = face != nullptr && family == face->family && !face->normalized_family.empty();
  nimbel::common::normalized_family_name(style) = own_key ? face->normalized_family : normalized(family);
}

// Replaces the whole snapshot, so no id or reason of the former face survives into the next
// binding.
void reset_plan(TextSpan& span) { span.font_plan = {}; }

struct CoverageRequest;  // names the code point set of font_covers_span

// A substitution request for the span's characters: source advances of 0 and their counts.
void add_span_code_points(FontInfo& request, const TextSpan& span) {
  for (const nimbel::common::Char& c : span.chars) {
    if (font::is_line_control(c.code_point)) continue;
    request.sampled_advances.emplace(c.code_point, 0.0f);
    // Counts repeat per character: a span "aab" requests a with 2 and b with 1.
    request.code_point_counts[c.code_point] += 1.0f;
  }
}

// Binds the span's plan to a catalogue face and measures it; true when both succeed.
bool bind_and_finalize(TextSpan& span, const FontInfo& face) {
  // Binding comes first and short-circuits: a plan whose identity can't be bound isn't measured.
  return FontAdjuster::bind_resolved_font_plan_identity(span, face) &&
         FontAdjuster::finalize_resolved_font_plan(span, face);
}

uint32_t first_code_point(const TextSpan& span) { return span.chars.empty() ? 0 : span.chars.front().code_point; }

// Each pattern needs six placeholders in this order: profile, face, reason, family, character
// count, first code point.
void log_unfinalized_plan(std::string_view pattern, const TextSpan& span) {
  log_format(kLogDebug, pattern, span.font_plan.profile_id, span.font_plan.physical_id, span.font_plan.reason,
             span.style.font_family, span.chars.size(), first_code_point(span));
}

}  // namespace

bool is_letter_code_point(uint32_t code_point) {
  // Depends on the order of the `Script` enum: the values before `kSymbol` count as letters, so a
  // script added after it would not.
  return ::utils::classify_codepoint(code_point) < ::utils::Script::kSymbol;
}

bool span_has_letter(const TextSpan& span) {
  for (const nimbel::common::Char& c : span.chars) {
    if (is_letter_code_point(c.code_point)) return true;
  }
  return false;
}

bool font_covers_span(const FontInfo& face, const TextSpan& span) {
  // Reused per thread, its entries kept: asked for nearly every span, and fresh entries cost
  // more than the check.
  font::WordCodePointSet& wanted = font::thread_scratch<font::WordCodePointSet, CoverageRequest>();
  // The set still holds the previous span's code points; without the clear, this face would have
  // to cover those too.
  wanted.clear();
  for (const nimbel::common::Char& c : span.chars) {
    if (::utils::requires_independent_font_glyph(c.code_point)) wanted.add(c.code_point);
  }
  // A span with nothing that needs its own glyph, an empty one included, is covered by any face.
  // Otherwise coverage must be complete: 9 glyphs out of 10 is a failure.
  return wanted.empty() || base::FontScanner::compute_glyph_coverage(face, wanted.values()) >= 1.0f;
}

SpanFontBinder::SpanFontBinder(font::FontManager& fonts, const FontInfo* ocr_document_face, bool final_plan)
    : fonts_(fonts), ocr_document_face_(ocr_document_face), final_plan_(final_plan) {}

FontInfo SpanFontBinder::style_request(const nimbel::common::Style& style) {
  FontInfo request;
  request.bold = style.bold;
  request.italic = style.italic;
  request.font_size = style.font_size;
  return request;
}

std::string SpanFontBinder::span_family_or_source_family(const TextSpan& span) {
  if (!span.style.font_family.empty()) return span.style.font_family;
  return FontAdjuster::source_family_name(span.source_font_identity);
}

const FontInfo* SpanFontBinder::span_plan_face(const TextSpan& span) const {
  // A plan that names a face settles the answer: if the lookup finds nothing the result is null,
  // and the family isn't tried.
  if (!span.font_plan.physical_id.empty()) return FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  if (span.style.font_family.empty()) return nullptr;
  const FontInfo& record = fonts_.get_font_info(style_request(span.style), normalized(span.style.font_family));
  return record.path.empty() ? nullptr : &record;
}

bool SpanFontBinder::face_matches_span_script(const FontInfo& face, const TextSpan& span, bool when_neutral) const {
  bool latin = false;
  bool cjk = false;
  for (const nimbel::common::Char& c : span.chars) {
    const ::utils::Script script = ::utils::classify_codepoint(c.code_point);
    latin = latin || script == ::utils::Script::kLatin;
    cjk = cjk || ::utils::is_east_asian_script(script);
  }
  if (!latin && !cjk) return when_neutral;
  const FontInfo* judged = &face;
  // A face without code-page bits may be a bare request or partial record, so the document's
  // record of the same family is judged in its place, provided that record has a family itself.
  if (face.codepage_ranges[0] == 0 && !face.family.empty()) {
    const FontInfo& record = fonts_.get_font_info(FontInfo{}, normalized(face.family));
    if (!record.family.empty()) judged = &record;
  }
  using nimbel::common::FontLanguage;
  const FontLanguage language = judged->language;
  const bool east_asian = (judged->codepage_ranges[0] & kCjkCodePageBits) != 0 ||
                          language == FontLanguage::kSimplifiedChinese ||
                          language == FontLanguage::kTraditionalChinese || language == FontLanguage::kKorean ||
                          language == FontLanguage::kJapanese;
  // One CJK character is enough to make mixed text count as CJK: "A" followed by a Han character
  // needs an East Asian face, while "A" alone needs one that is not.
  return cjk == east_asian;
}

void SpanFontBinder::apply_ocr_latin_default_family(TextSpan& span) {
  if (!core::is_ocr_keyed_span(span) || span.font_plan.present || !span.style.font_family.empty()) return;
  write_family(span.style, font::ocr_latin_default_family(), nullptr);
}

void SpanFontBinder::bind_ocr_document_face(TextSpan& span) const {
  if (!core::is_ocr_keyed_span(span) || ocr_document_face_ == nullptr) return;
  const FontInfo* face = ocr_document_face_;
  if (FontAdjuster::is_latin_only_ocr_span(span) && FontAdjuster::is_cjk_designed_face(*face)) {
    face = font::ocr_latin_default_face();
    // Without a Latin default face the span stays as it was; the East Asian face is not forced on
    // Latin text.
    if (face == nullptr) return;
  }
  const std::string physical_id = font::physical_face_id(*face);
  nimbel::common::ResolvedFontPlanSnapshot& plan = span.font_plan;
  if (font_covers_span(*face, span)) {
    // A plan for another face is dropped before the new identity is bound; a plan already on this
    // face keeps what it holds.
    if (plan.present && plan.physical_id != physical_id) reset_plan(span);
    // Only the identity is bound here. Once the plan is present, `bind_span_font` leaves measuring
    // to `refinalize_bound_plan`.
    FontAdjuster::bind_resolved_font_plan_identity(span, *face);
    return;
  }
  if (plan.present) {
    const FontInfo* bound = FontAdjuster::find_resolved_font_face(plan.physical_id);
    // The document face lacks glyphs, but the face bound earlier has them all, so that plan stays.
    if (bound != nullptr && font_covers_span(*bound, span)) return;
  }
  // Neither face shows the whole span. The plan goes, and the document face survives only as a
  // family name, and only where the style had none.
  reset_plan(span);
  if (span.style.font_family.empty()) write_family(span.style, FontAdjuster::serialized_family_for_face(*face), face);
}

void SpanFontBinder::bind_span_font(TextSpan& span, const FontInfo* face, bool finalize, bool latin_line) {
  if (span.chars.empty()) {
    // Text and count are brought in line with the missing characters; style and plan are left
    // alone.
    span.text.clear();
    span.char_count = 0;
    return;
  }
  // A Latin line takes just a family name, which `choose_face` can look up later. Other lines may
  // come out of this step with a bound plan, which ends the choice of face below.
  if (latin_line) {
    apply_ocr_latin_default_family(span);
  } else {
    bind_ocr_document_face(span);
  }
  const bool finalising = finalize && final_plan_;
  if (span.font_plan.present) {
    if (finalising) refinalize_bound_plan(span, face);
    return;
  }
  std::string name;
  // Owns the face `choose_face` may return a pointer into, so it has to outlive `chosen`.
  std::optional<FontInfo> found;
  if (const FontInfo* chosen = choose_face(span, face, name, found)) {
    bind_chosen_face(span, *chosen, face, finalising);
    return;
  }
  // Before the final call an unresolved span is no failure: it stays unbound and a later call can
  // try again.
  if (!finalising || span.text.empty()) return;
  if (span.style.font_family.empty()) {
    const std::string family = span_family_or_source_family(span);
    span.style.font_family = family.empty() ? name : family;
  }
  // The last resort has no face at all, hence the null; only its failure counts against the call.
  if (!FontAdjuster::use_legacy_metric_fallback(span, nullptr, "exact_coverage_unresolved")) success_ = false;
  log_format(kLogDebug, "Unable to resolve final DOCX span font. source_font={} language={} char_count={}",
             span.source_font_identity, static_cast<int>(span.style.language), span.chars.size());
}

void SpanFontBinder::refinalize_bound_plan(TextSpan& span, const FontInfo* given) {
  // A symbol-charset family is never measured again here, and a plan that still matches its span
  // needs no work.
  if (FontAdjuster::is_symbol_charset_family(span.style.font_family) ||
      FontAdjuster::resolved_font_plan_matches_span(span)) {
    return;
  }
  const FontInfo* bound = FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  if (bound != nullptr) {
    // Metrics are loaded into the span before the plan is measured, the same order as in the other
    // two measuring paths.
    load_renderer_metrics_for_span(*bound, span);
    if (FontAdjuster::finalize_resolved_font_plan(span, *bound)) return;
  }
  // Copied, not referenced: recovery may reset the plan and still needs the reason for its legacy
  // fallback afterwards.
  const std::string reason =
      span.font_plan.reason.empty() ? "frozen_plan_finalization_failed" : span.font_plan.reason;
  // OCR text tries the document face's legacy metrics before recovery could switch it to an
  // alternate family.
  if (span.is_ocr && ocr_document_face_ != nullptr &&
      FontAdjuster::use_legacy_metric_fallback(span, ocr_document_face_, reason)) {
    return;
  }
  if (recover_span_font_plan(span, reason, span.font_plan.physical_id, bound, given)) return;
  success_ = false;
  log_unfinalized_plan(
      "Unable to finalize frozen DOCX font plan. profile={} face={} reason={} font={} char_count={} "
      "first_codepoint={}",
      span);
}

const FontInfo* SpanFontBinder::choose_face(const TextSpan& span, const FontInfo* given, std::string& name,
                                            std::optional<FontInfo>& found) {
  const FontInfo request = style_request(span.style);
  const std::string& source = span.source_font_identity;
  const bool given_fits = given != nullptr && !given->path.empty() && font_covers_span(*given, span);
  // The offered face wins only if it also suits the script. Text without Latin or CJK letters
  // accepts it only when it has no source font; a lone bullet with a source font goes on to that
  // font first.
  if (given_fits && face_matches_span_script(*given, span, source.empty())) {
    name = source.empty() ? given->normalized_family : source;
    return given;
  }
  // A document record of the span's family that Word has and that shows the span.
  const auto word_safe_record = [&](const std::string& key) -> std::optional<FontInfo> {
    const FontInfo& record = fonts_.get_font_info(request, key);
    const std::string& family = record.family.empty() ? span.style.font_family : record.family;
    // All three must hold: a real file, a family Word is known to have, and full coverage. A
    // record without a family is judged by the style's family name.
    if (record.path.empty() || !font::CuratedFontPolicy::is_word_safe_family(normalized(family)) ||
        !font_covers_span(record, span)) {
      return std::nullopt;
    }
    return record;
  };
  // A known source font is resolved for this run's characters, with the offered face passed along
  // as a hint.
  if (!source.empty()) {
    FontInfo run = fonts_.resolve_font_for_run(request, source, span.chars, given);
    if (!run.path.empty()) found = std::move(run);
    // Reached only by an offered face without a path, since the first test has already taken every
    // other that fits.
    name = source;
  } else if (given != nullptr && font_covers_span(*given, span) && face_matches_span_script(*given, span, true)) {
    name = given->normalized_family;
    return given;
  } else {
    const std::string& key = nimbel::common::normalized_family_name(span.style);
    name = !key.empty() ? key : normalized(span.style.font_family);
    if (!name.empty()) found = word_safe_record(name);
  }
  // Second chance by the style's family. `name` changes to that key even if the lookup fails, and
  // the substitute or the caller may then use it as a family name.
  if (!found && !span.style.font_family.empty()) {
    name = normalized(span.style.font_family);
    if (std::optional<FontInfo> record = word_safe_record(name)) found = std::move(record);
  }
  // A resolved face without a family can't be written into the style, so the answer is null and no
  // substitute is sought.
  if (found) return found->family.empty() ? nullptr : &*found;
  FontInfo& substitute = found.emplace(request);
  substitute.source_font_name =
      !span.style.font_family.empty() ? span.style.font_family : (!name.empty() ? name : kUnknownFamily);
  add_span_code_points(substitute, span);
  // Needs the counts filled in just above, and must precede `adjust_font` so that the substitute
  // is requested with its language set.
  substitute.language = fonts_.adjuster().detect_language(substitute.code_point_counts, substitute);
  fonts_.adjuster().adjust_font(substitute, nullptr);
  return substitute.path.empty() || substitute.family.empty() ? nullptr : &substitute;
}

void SpanFontBinder::bind_chosen_face(TextSpan& span, const FontInfo& face, const FontInfo* given, bool finalising) {
  // Names and language are written in every call, so spans handled later can already read them
  // from this one.
  write_family(span.style, FontAdjuster::serialized_family_for_face(face), &face);
  span.style.language = face.language;
  if (!finalising || span.text.empty() || span.style.font_family == kWingdingsFamily) return;
  const std::string physical_id = font::physical_face_id(face);
  // Measuring uses the catalogue's record of the face, found by physical id, and not the chosen
  // record itself.
  const FontInfo* catalogue_face = FontAdjuster::find_resolved_font_face(physical_id);
  if (catalogue_face == nullptr) {
    if (!recover_span_font_plan(span, "resolved_face_not_in_catalog", physical_id, &face, given)) success_ = false;
    return;
  }
  load_renderer_metrics_for_span(*catalogue_face, span);
  // Written as a negation so that NaN and infinity are caught along with zero and negative
  // heights. Size 10.5 then gives a height of 10.5, and size 0 gives 1.
  if (!(std::isfinite(span.style.line_height) && span.style.line_height > 0.0f)) {
    span.style.line_height = std::max(span.style.font_size, 1.0f);
  }
  if (bind_and_finalize(span, *catalogue_face)) return;
  const std::string reason = span.font_plan.reason.empty() ? "font_plan_finalization_failed" : span.font_plan.reason;
  if (recover_span_font_plan(span, reason, span.font_plan.physical_id, catalogue_face, given)) return;
  success_ = false;
  log_unfinalized_plan(
      "Unable to freeze final DOCX font plan. profile={} face={} reason={} font={} char_count={} "
      "first_codepoint={}",
      span);
}

bool SpanFontBinder::recover_span_font_plan(TextSpan& span, const std::string& reason, const std::string& face_id,
                                            const FontInfo* face, const FontInfo* given) {
  const auto name_source_family = [&span] {
    if (span.style.font_family.empty()) {
      span.style.font_family = FontAdjuster::source_family_name(span.source_font_identity);
    }
  };
  // An offered face that covers the span ends the recovery here, whether the legacy metrics
  // succeed or not; no alternate is tried, so the text keeps its family.
  if (given != nullptr && !given->path.empty() && font_covers_span(*given, span)) {
    name_source_family();
    return FontAdjuster::use_legacy_metric_fallback(span, face != nullptr ? face : given, reason);
  }
  FontInfo request = style_request(span.style);
  request.source_font_identity = span.source_font_identity;
  request.source_font_name = FontAdjuster::source_family_name(span.source_font_identity);
  if (request.source_font_name.empty()) request.source_font_name = span.style.font_family;
  add_span_code_points(request, span);
  request.language = fonts_.adjuster().detect_language(request.code_point_counts, request);
  // `face_id` may refer to the span's own plan, so it has to be read before `reset_plan` below
  // empties that plan.
  const bool alternate = fonts_.adjuster().select_alternate_replacement(request, face_id);
  if (alternate) {
    write_family(span.style, request.family, &request);
    // The alternate names belong to the face being replaced and would otherwise sit beside the new
    // family.
    nimbel::common::alternate_family_name(span.style, 0).clear();
    nimbel::common::alternate_family_name(span.style, 1).clear();
    reset_plan(span);
    load_renderer_metrics_for_span(request, span);
    if (bind_and_finalize(span, request)) return true;
  }
  // Fills an empty family only; after a failed alternate the style keeps the alternate's names,
  // and the legacy metrics are taken from that same face.
  name_source_family();
  return FontAdjuster::use_legacy_metric_fallback(span, alternate ? &request : face, reason);
}

}  // namespace morvent::common
