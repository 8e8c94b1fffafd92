#include "font/primary_face_coverage.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "font/font_data_base.h"
#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "font/caches/thread_font_caches.h"
#include "font/thread_scratch.h"
#include "font/word_target_profile.h"
#include "model/code_point_classes.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

constexpr PrimaryFaceCoverage kUndetermined{false, false};

bool is_variation_selector(uint32_t cp) {
  return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

// Characters measured without a glyph of their own: controls, joiners, marks, spaces.
bool needs_no_face(uint32_t cp) {
  return !utils::requires_independent_font_glyph(cp) || is_variation_selector(cp) || cp == 0x2060 ||
         cp == 0x200C || cp == 0x200D || utils::classify_codepoint(cp) == utils::Script::kCombining ||
         cp == 9 || cp == 10 || cp == 13 || cp == 32;
}

bool uses_plan_face(const TextSpan& span) {
  return span.font_plan.present && !span.font_plan.physical_id.empty();
}

struct LastFamilyKey;    // names the last answer of canonical_family_key_of
struct CoverageKeyText;  // names the key buffer of primary_face_coverage

// The canonical key of `family`. The characters of a span ask in turn with one family, so the
// last answer of the thread is kept.
const std::string& canonical_family_key_of(const std::string& family) {
  auto& last = thread_scratch<std::optional<std::pair<std::string, std::string>>, LastFamilyKey>();
  if (!last || last->first != family) last.emplace(family, FontAdjuster::canonical_family_key(family));
  return last->second;
}

template <typename Number>
void append_decimal(std::string& out, Number value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
}

// The span's part of the answers' cache key: the profile, then the plan's face or the style's
// family and style, then '|'. The code point follows it.
void write_span_key_part(const TextSpan& span, std::string& key) {
  key += WordTargetProfileRegistry::current_fingerprint();
  key += '|';
  if (uses_plan_face(span)) {
    key += "physical|";
    key += span.font_plan.physical_id;
  } else {
    key += "family|";
    key += canonical_family_key_of(span.style.font_family);
    key += '|';
    append_decimal(key, (span.style.italic ? 1 : 0) + 2 * (span.style.bold ? 1 : 0));
  }
  key += '|';
}

bool face_has_family_key(const FontInfo& face, const std::string& family_key) {
  return FontAdjuster::canonical_family_key(face.normalized_family) == family_key ||
         FontAdjuster::canonical_family_key(face.family) == family_key ||
         FontAdjuster::canonical_family_key(face.postscript_name) == family_key;
}

// The positions of the catalogue faces of a family key, in catalogue order, kept per thread with
// the catalogue generation: each code point a family is asked for would otherwise key the three
// names of every catalogue face again. A copy: measuring a face may use the thread's caches.
std::vector<std::size_t> family_face_positions(const std::vector<FontInfo>& catalogue, const std::string& family_key) {
  const uint64_t generation = nimbel::font::FontDataBase::generation();
  std::string key(reinterpret_cast<const char*>(&generation), sizeof(generation));
  key += family_key;
  BoundedCache<std::vector<std::size_t>>& families = thread_family_face_positions();
  if (const std::vector<std::size_t>* cached = families.find(key)) return *cached;
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (face_has_family_key(catalogue[i], family_key)) positions.push_back(i);
  }
  return families.insert(key, std::move(positions));
}

// The first matching catalogue face that covers the code point decides; without one the answer
// is determined only when every matching face answered.
PrimaryFaceCoverage family_coverage(const std::string& family_key, uint32_t cp) {
  bool matched = false;
  bool all_determined = true;
  const std::vector<FontInfo>& catalogue = nimbel::font::FontDataBase::get_font_info();
  for (const std::size_t position : family_face_positions(catalogue, family_key)) {
    const FontInfo& face = catalogue[position];
    matched = true;
    const PrimaryFaceCoverage answer = face_coverage(face, cp);
    if (answer.determined && answer.covered) return answer;
    all_determined = all_determined && answer.determined;
  }
  if (!matched || !all_determined) return kUndetermined;
  return {false, true};
}

PrimaryFaceCoverage from_loaded_metrics(const FontInfo& face, uint32_t cp) {
  const std::optional<float> advance = face.char_metrics.advance_72(cp);
  return {advance.has_value() && *advance > 0.0f, true};
}

// The answer for `cp` under `key`, from the thread's answers or worked out and kept there.
PrimaryFaceCoverage keyed_coverage(const TextSpan& span, uint32_t cp, const std::string& key) {
  BoundedCache<bool>& answers = thread_coverage_answers();
  if (const bool* cached = answers.find(key)) return {*cached, true};
  PrimaryFaceCoverage answer;
  if (uses_plan_face(span)) {
    const FontInfo* face = FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
    answer = face == nullptr ? kUndetermined : face_coverage(*face, cp);
  } else {
    answer = family_coverage(canonical_family_key_of(span.style.font_family), cp);
  }
  if (answer.determined) answers.insert(key, answer.covered);
  return answer;
}

}  // namespace

PrimaryFaceCoverage face_coverage(const FontInfo& face, uint32_t cp) {
  if (face.char_metrics.contains(cp)) return from_loaded_metrics(face, cp);
  if (cp < face.first_code_point || cp > face.last_code_point) return {false, true};
  if (!morvent::base::FontScanner::load_font_metrics(face, {{cp, 0.0f}})) return kUndetermined;
  return from_loaded_metrics(face, cp);
}

PrimaryFaceCoverage primary_face_coverage(const TextSpan& span, uint32_t cp) {
  if (needs_no_face(cp)) return {true, true};
  // One buffer for every key of the thread.
  std::string& key = thread_scratch<std::string, CoverageKeyText>();
  key.clear();
  write_span_key_part(span, key);
  append_decimal(key, cp);
  return keyed_coverage(span, cp, key);
}

PrimaryFaceCoverage SpanFaceCoverage::of(uint32_t cp) {
  if (needs_no_face(cp)) return {true, true};
  if (span_part_size_ == 0) {
    write_span_key_part(span_, key_);
    span_part_size_ = key_.size();
  }
  key_.resize(span_part_size_);
  append_decimal(key_, cp);
  return keyed_coverage(span_, cp, key_);
}

}  // namespace font
