#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font/font_info.h"

namespace font::substitution {

// The name keys the candidate ladder compares for one catalogue face, and what the curated
// policy says of its policy key.
struct FaceKeys {
  std::string policy;             // candidate_policy_key
  std::string family;             // canonical family key of the family
  std::string normalized_family;  // ... of the normalized family
  std::string postscript_name;    // ... of the PostScript name
  std::string symbol_family;      // symbol family key of the family
  std::string physical_id;        // physical_face_id
  bool word_safe = false;                // CuratedFontPolicy::is_word_safe_family of the policy key
  bool large_coverage_fallback = false;  // CuratedFontPolicy::is_large_coverage_fallback of it
  // Faces whose letters' code points draw other signs: a TeX font of its own encoding, and a
  // symbol family or the installed face that answers one.
  bool tex_encoded = false;
  bool symbol_encoded = false;
  // The canonical family key of the Word family the policy key is a metric surrogate for.
  std::optional<std::string> surrogate_for;
};

// names_source_family over the face's keys: `source_key` is the canonical family key of the
// source's font name.
bool keys_name_source_family(const FaceKeys& face, const std::string& source_key);

// The keys of every face of `catalogue`, by position. For the process catalogue they are made
// once per catalogue build and shared by every thread; any other face list gets its own.
std::shared_ptr<const std::vector<FaceKeys>> catalogue_face_keys(const std::vector<nimbel::common::FontInfo>& catalogue);

}  // namespace font::substitution
