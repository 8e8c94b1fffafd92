/*
 * Builds the name keys of a face list in one pass, in list order, carrying keys over from the face
 * before where the names repeat. A request for the process catalogue is answered from one
 * mutex-guarded set, rebuilt when the catalogue's generation number changes; a list at another
 * address gets a fresh set. Results are shared pointers, so a set already handed out outlives its
 * replacement.
 */
#include "font/substitution/catalogue_face_keys.h"

#include <cstdint>
#include <mutex>

#include "font/curated_font_policy.h"
#include "font/font_aliases.h"
#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/word_target_profile.h"

namespace font::substitution {
namespace {

using nimbel::common::FontInfo;

// The keys of `face`, reusing those of the face before it for the names they share: the faces
// of one family sit together in the catalogue.
FaceKeys keys_of(const FontInfo& face, const FontInfo* previous, const FaceKeys* previous_keys) {
  // Without a previous face both flags are false, so `previous_keys` is not read for the first
  // face.
  const bool same_family = previous && previous->family == face.family;
  const bool same_normalized_family = previous && previous->normalized_family == face.normalized_family;
  FaceKeys keys;
  keys.policy = same_family && same_normalized_family ? previous_keys->policy : candidate_policy_key(face);
  keys.family = same_family ? previous_keys->family : FontAdjuster::canonical_family_key(face.family);
  keys.normalized_family = same_normalized_family ? previous_keys->normalized_family
                                                  : FontAdjuster::canonical_family_key(face.normalized_family);
  keys.postscript_name = FontAdjuster::canonical_family_key(face.postscript_name);
  keys.symbol_family = same_family ? previous_keys->symbol_family : FontAdjuster::symbol_family_key(face.family);
  keys.physical_id = physical_face_id(face);
  // The policy lookups read `keys.policy`, so it has to be set before them.
  keys.word_safe = CuratedFontPolicy::is_word_safe_family(keys.policy);
  keys.large_coverage_fallback = CuratedFontPolicy::is_large_coverage_fallback(keys.policy);
  keys.tex_encoded = FontAdjuster::is_tex_encoded_family(face.family);
  keys.symbol_encoded = FontAdjuster::is_symbol_charset_family(face.family) ||
                        nimbel::font::is_symbol_alias_target(face.family);
  // Without a target `surrogate_for` stays empty, and an empty optional equals no key the ladder
  // compares it with.
  if (const auto target = CuratedFontPolicy::metric_surrogate_target(keys.policy)) {
    keys.surrogate_for = FontAdjuster::canonical_family_key(*target);
  }
  return keys;
}

std::shared_ptr<const std::vector<FaceKeys>> make_keys(const std::vector<FontInfo>& catalogue) {
  auto keys = std::make_shared<std::vector<FaceKeys>>();
  keys->reserve(catalogue.size());
  const FontInfo* previous = nullptr;
  for (const FontInfo& face : catalogue) {
    keys->push_back(keys_of(face, previous, previous ? &keys->back() : nullptr));
    previous = &face;
  }
  return keys;
}

// The keys of the process catalogue and the catalogue build they were made for.
struct SharedKeys {
  std::mutex mutex;
  uint64_t generation = 0;
  std::shared_ptr<const std::vector<FaceKeys>> keys;
};

SharedKeys& shared_keys() {
  static SharedKeys shared;
  return shared;
}

}  // namespace

// The empty check comes first: otherwise a source without a name would match a face whose
// PostScript name is empty.
bool keys_name_source_family(const FaceKeys& face, const std::string& source_key) {
  return !source_key.empty() && (source_key == face.normalized_family || source_key == face.family ||
                                 source_key == face.postscript_name);
}

std::shared_ptr<const std::vector<FaceKeys>> catalogue_face_keys(const std::vector<FontInfo>& catalogue) {
  // The address decides, not the content: a copy of the process catalogue is keyed on its own.
  if (&catalogue != &nimbel::font::FontDataBase::get_font_info()) return make_keys(catalogue);
  SharedKeys& shared = shared_keys();
  const uint64_t generation = nimbel::font::FontDataBase::generation();
  std::lock_guard lock(shared.mutex);
  // The null test covers the first call, when the stored generation 0 could equal the real one.
  if (!shared.keys || shared.generation != generation) {
    shared.keys = make_keys(catalogue);
    shared.generation = generation;
  }
  // The pointer is copied before the lock is released, so a rebuild in another thread cannot
  // change it midway.
  return shared.keys;
}

}  // namespace font::substitution
