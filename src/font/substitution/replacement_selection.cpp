// Replacement selection: the face bound to the same source font, else the candidate ladder's
// answer, memoised per selection key.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/font_scanner.h"
#include "font/substitution/candidate_filters.h"
#include "font/substitution/candidate_ladder.h"
#include "font/substitution/catalogue_face_keys.h"
#include "font/substitution/exact_font_match_rank.h"

namespace font {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

const std::vector<FontInfo>& catalogue() { return nimbel::font::FontDataBase::get_font_info(); }

const FontInfo* catalogue_face(int32_t index) {
  const std::vector<FontInfo>& faces = catalogue();
  return index >= 0 && static_cast<std::size_t>(index) < faces.size() ? &faces[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

bool has_blank_descriptor(const FontInfo& info) {
  const auto zero = [](auto value) { return value == 0; };
  return std::all_of(info.source_panose.begin(), info.source_panose.end(), zero) &&
         std::all_of(info.source_unicode_ranges.begin(), info.source_unicode_ranges.end(), zero) &&
         std::all_of(info.source_codepage_ranges.begin(), info.source_codepage_ranges.end(), zero);
}

std::string style_suffix(const FontInfo& info) {
  return std::string(info.source_bold ? "|b1" : "|b0") + (info.source_italic ? "|i1" : "|i0");
}

// The key under which every record of one source font and style shares its face: the font's
// name when its descriptor is blank, else its family with the descriptor's weight and width;
// empty for a record without a source font. The style is part of both forms, so the bold
// record of a font drawn in regular and in synthetic bold keeps a bold face.
std::string source_binding_key(const FontInfo& info) {
  if (info.source_font_identity.empty()) return {};
  if (has_blank_descriptor(info)) {
    return (info.source_font_name.empty() ? info.source_font_identity : "pdf-font-name:" + info.source_font_name) +
           style_suffix(info);
  }
  const std::string family = FontAdjuster::source_family_name(info.source_font_identity);
  if (family.empty()) return {};
  return family + style_suffix(info) + "|w" + std::to_string(info.source_weight_class) + "|x" +
         std::to_string(info.source_width_class);
}

// The face passes the script-context filter with its curated-mapping answer. A mapped face
// passes whatever the context, so the mapping is asked only of a face the context refuses.
bool allowed_for_script(const FontInfo& face, const FontInfo& info) {
  return FontAdjuster::candidate_allowed_by_script_context(face, info, false) ||
         FontAdjuster::candidate_matches_curated_source_mapping(face, info);
}

// names_source_family of catalogue face `index`, read from the catalogue's face keys.
bool names_source_family(int32_t index, const FontInfo& info) {
  const auto keys = substitution::catalogue_face_keys(catalogue());
  return substitution::keys_name_source_family((*keys)[static_cast<std::size_t>(index)],
                                               FontAdjuster::canonical_family_key(info.source_font_name));
}

// Copies `face` into `info`, its metrics for the text loaded first; `name_matched` is the rank's
// name criterion (the face carries the source font's family).
void take_face(const FontInfo& face, bool name_matched, const CodePointValues& text, FontInfo& info) {
  morvent::base::FontScanner::load_font_metrics(face, text);
  info.name_matched = name_matched;
  info.attribute_copy(face);
}

// No installed face shows the record's text: it names no face, so no earlier choice lingers.
void mark_unresolved(FontInfo& info) {
  info.family.clear();
  info.normalized_family.clear();
  info.postscript_name.clear();
  info.path.clear();
  info.face_index = 0;
  info.name_matched = false;
}

// The candidate ladder's face for `info`.
FontAdjuster::LadderChoice ladder_choice(const FontInfo& info, const FontInfo* context) {
  const substitution::CandidateSelection selection =
      substitution::select_curated_candidate(catalogue(), info, {}, context);
  return {selection.index, !selection.rank.name_mismatch};
}

}  // namespace

bool FontAdjuster::adjust_font(FontInfo& info, const FontInfo* context) { return select_replacement(info, context); }

bool FontAdjuster::select_replacement(FontInfo& info, const FontInfo* context) {
  if (catalogue().empty()) return false;
  const std::string binding_key = source_binding_key(info);
  // Every use below reads only the keys, which are text_code_points(info)'s.
  const CodePointValues& text = substitution::text_code_point_keys(info);

  if (const auto binding = source_bindings_.find(binding_key); binding != source_bindings_.end()) {
    const FontInfo* face = catalogue_face(binding->second.index);
    if (face != nullptr && allowed_for_script(*face, info) && substitution::code_page_compatible(*face, info) &&
        has_exact_glyph_coverage(*face, text)) {
      for (const auto& [code_point, weight] : text) binding->second.code_points.try_emplace(code_point, weight);
      take_face(*face, names_source_family(binding->second.index, info), text, info);
      return true;
    }
  }
  // The key holds every input of the ladder, so a remembered answer is the one it would give
  // again, also for a face that fails the filters above (a symbol family's).
  const auto [entry, added] = selection_cache_.try_emplace(make_selection_cache_key(info, context));
  if (added) entry->second = ladder_choice(info, context);
  const LadderChoice choice = entry->second;
  const FontInfo* face = catalogue_face(choice.index);
  if (face == nullptr) {
    mark_unresolved(info);
    return false;
  }
  const bool passes_filters = !added && allowed_for_script(*face, info) && has_exact_glyph_coverage(*face, text);
  const bool name_matched = passes_filters ? names_source_family(choice.index, info) : choice.name_matched;
  bind_source_face(binding_key, choice.index, text);
  take_face(*face, name_matched, text, info);
  return false;
}

int32_t FontAdjuster::bound_face(const FontInfo& info) const {
  const auto binding = source_bindings_.find(source_binding_key(info));
  return binding != source_bindings_.end() ? binding->second.index : -1;
}

bool FontAdjuster::select_alternate_replacement(FontInfo& info, std::string_view excluded_physical_id) {
  if (catalogue().empty()) return false;
  const std::string key = make_selection_cache_key(info, nullptr) + "|excluding:" + std::string(excluded_physical_id);
  auto [entry, added] = alternate_cache_.try_emplace(key, -1);
  if (added) {
    const substitution::CandidateSelection selection =
        substitution::select_curated_candidate(catalogue(), info, excluded_physical_id, nullptr);
    entry->second = selection.index < 0 ? -1 : selection.index;
  }
  const FontInfo* face = catalogue_face(entry->second);
  if (face == nullptr) return false;
  take_face(*face, names_source_family(entry->second, info), substitution::text_code_point_keys(info), info);
  return true;
}

void FontAdjuster::bind_source_face(const std::string& binding_key, int32_t index, const CodePointValues& code_points) {
  if (index < 0 || binding_key.empty()) return;
  SourceFaceBinding& binding = source_bindings_[binding_key];
  for (const auto& [code_point, weight] : code_points) binding.code_points.try_emplace(code_point, weight);
  if (binding.index == index) return;
  if (binding.index < 0) {
    binding.index = index;
    return;
  }
  const FontInfo* face = catalogue_face(index);
  if (face == nullptr) return;
  const auto refused = binding.refused.find(index);
  if (refused != binding.refused.end() && refused->second == binding.code_points.size()) return;
  if (has_exact_glyph_coverage(*face, binding.code_points)) {
    binding.index = index;
    bindings_changed_ = true;
  } else {
    binding.refused.insert_or_assign(index, binding.code_points.size());
  }
}

void FontAdjuster::clear_selection_cache() {
  selection_cache_.clear();
  alternate_cache_.clear();
}

void FontAdjuster::clear_document_state() {
  selection_cache_.clear();
  alternate_cache_.clear();
  source_bindings_.clear();
  bindings_changed_ = false;
}

bool FontAdjuster::take_bindings_changed() { return std::exchange(bindings_changed_, false); }

}  // namespace font
