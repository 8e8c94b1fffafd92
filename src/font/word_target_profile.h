#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_info.h"
#include "model/enums.h"

namespace font {

enum class WordTargetKind : int32_t {
  kWindowsWord = 0,
  kMacWord = 1,
};

// "mac_word" for kMacWord, "windows_word" for every other value.
std::string word_target_name(WordTargetKind kind);

// The emulated Word target: which Word, which installed face set, locale and resolution.
struct WordTargetProfile {
  WordTargetKind kind = WordTargetKind::kWindowsWord;
  std::string name;
  std::string fingerprint;  // 16 lower-case hexadecimal digits of the installed face set
  std::string font_set;
  std::string locale;
  int32_t dpi = 96;

  // "<target>/<font_set>/<locale>/<dpi>/<name>"; the fingerprint is not part of it.
  std::string id() const;
};

// The native profile of the face list `fonts` (name "native" and locale "und" when empty).
WordTargetProfile make_native_word_target_profile(const std::vector<nimbel::common::FontInfo>& fonts,
                                                  WordTargetKind kind, const std::string& name,
                                                  const std::string& locale);

// The process-wide current profile, set when the catalogue is built.
class WordTargetProfileRegistry {
 public:
  static void initialize(const std::vector<nimbel::common::FontInfo>& fonts);
  static WordTargetProfile current();
  // The current profile's target, without copying the profile.
  static WordTargetKind current_kind();
  // The current profile's fingerprint, without copying the rest of the profile.
  static std::string current_fingerprint();
  // The current profile's id, without copying the profile.
  static std::string current_id();
  // current_id() == id, without copying the id.
  static bool current_id_is(std::string_view id);
};

// One catalogue face, by family, PostScript name and index (id) and by file (physical_id).
struct ResolvedFaceId {
  std::string family;
  std::string postscript_name;
  std::string path;
  int32_t face_index = 0;

  bool valid() const;
  // "family|postscript_name|face_index".
  std::string id() const;
  // "<byte length of path>:path|face_index"; empty when not valid.
  std::string physical_id() const;
  // Both this id and the face's are valid and name one file and index: their physical ids are
  // equal, without building them.
  bool same_physical_face(const nimbel::common::FontInfo& face) const;
};

ResolvedFaceId make_resolved_face_id(const nimbel::common::FontInfo& face);
// make_resolved_face_id(face).physical_id(), without copying the face's names.
std::string physical_face_id(const nimbel::common::FontInfo& face);
// Appends physical_face_id(face) to `out`.
void append_physical_face_id(std::string& out, const nimbel::common::FontInfo& face);
// physical_face_id(face) == id, compared without writing the face's id.
bool physical_face_id_is(const nimbel::common::FontInfo& face, std::string_view id);

// FNV-1a of the sorted, distinct code points written as "cp," each.
std::string required_codepoints_hash(std::vector<uint32_t> code_points);

// The nearest integer to value x 1000 (halves away from zero); 0 for a value that is not finite,
// clamped to int32: how a plan keeps a line height.
int32_t rounded_milli(float value);

// How one span is measured and written.
struct ResolvedFontPlan {
  std::string source_font_name;
  nimbel::common::FontLanguage language = nimbel::common::FontLanguage::kLatin;
  std::string required_codepoints;
  ResolvedFaceId face_id;
  WordTargetProfile profile;
  std::string serialized_family;
  int32_t size_half_points = 0;
  int32_t horizontal_scale = 100;
  int32_t spacing_twips = 0;
  int32_t line_height_milli = 0;
  float mean_natural_advance = 0.0f;

  // FNV-1a of the plan's fields but the face file, the profile fingerprint and the mean advance.
  std::string normalized_hash() const;
  // The serialised family is the measured family, or a family the measured face stands in for.
  bool measured_face_matches_serialized_face() const;
};

ResolvedFontPlan make_resolved_font_plan(const nimbel::common::FontInfo& face,
                                         const std::vector<uint32_t>& code_points,
                                         const WordTargetProfile& profile,
                                         const std::string& serialized_family,
                                         int32_t size_half_points, int32_t horizontal_scale,
                                         int32_t spacing_twips, float line_height);

// Mean nominal advance in points at `size` of the code points found in the face's char_metrics
// (U+00AD looked up as U+002D); 0 when none is found. Loads nothing.
float mean_natural_advance_pt(const nimbel::common::FontInfo& face,
                              const std::vector<uint32_t>& code_points, float size);

// The hash value normalized_hash() writes of the plan make_resolved_font_plan makes of `face`, for
// the profile whose id() is `profile_id`, the code points whose required_codepoints_hash is
// `required_codepoints`, and the other fields as given; without making the plan.
std::uint64_t normalized_plan_hash(const nimbel::common::FontInfo& face, std::string_view profile_id,
                                   std::string_view required_codepoints, std::string_view serialized_family,
                                   int32_t size_half_points, int32_t horizontal_scale, int32_t spacing_twips,
                                   int32_t line_height_milli);

// ResolvedFontPlan::measured_face_matches_serialized_face() of a plan whose face id's family is
// `face_family`.
bool face_family_serializes_as(const std::string& face_family, const std::string& serialized_family);

}  // namespace font
