/*
 * Gives each new physical id the next number, counting from 0, and remembers the face asked for,
 * so that an immediate repeat needs neither the id's text nor a map lookup.
 */
#include "font/shaping/face_numbers.h"

#include "font/word_target_profile.h"

namespace font {

using nimbel::common::FontInfo;

uint32_t FaceNumbers::number_of_id(const FontInfo& face) {
  id_.clear();
  append_physical_face_id(id_, face);
  const uint32_t number = by_id_.try_emplace(id_, static_cast<uint32_t>(by_id_.size())).first->second;
  has_last_ = true;
  last_family_empty_ = face.family.empty();
  last_path_ = face.path;
  last_index_ = face.face_index;
  last_number_ = number;
  return number;
}

void FaceNumbers::clear() {
  by_id_.clear();
  has_last_ = false;
}

}  // namespace font
