#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "font/font_info.h"

namespace font {

// Numbers for faces by physical id: faces of one id get one number, and every face without a
// valid id shares one. A run key holds the number instead of the id's text, so the key stays
// short. Numbers stand until clear(); whoever keeps them clears this only together with them.
class FaceNumbers {
 public:
  // The face's number: the last face's at once when the face is of its id, else the one given to
  // the face's id, else the next one.
  uint32_t of(const nimbel::common::FontInfo& face) { return is_last(face) ? last_number_ : number_of_id(face); }
  void clear();
  std::size_t size() const { return by_id_.size(); }

 private:
  // Looks the face's id up (or numbers it) and makes the face the last one.
  uint32_t number_of_id(const nimbel::common::FontInfo& face);
  // The face's physical id is the last face's: the id is made of whether the family is set, the
  // path and the index, so the same three give the same id.
  bool is_last(const nimbel::common::FontInfo& face) const {
    return has_last_ && face.face_index == last_index_ && face.family.empty() == last_family_empty_ &&
           face.path == last_path_;
  }

  std::unordered_map<std::string, uint32_t> by_id_;
  std::string id_;  // the id of the face asked for, reused
  bool has_last_ = false;
  bool last_family_empty_ = false;
  std::string last_path_;
  int32_t last_index_ = 0;
  uint32_t last_number_ = 0;
};

}  // namespace font
