#pragma once

#include <vector>

#include "model/object.h"

namespace morvent::utils {

// Reader of the host layout service's JSON answer.
class AIJsonParser {
 public:
  // Appends one layout object per accepted item of the root's "objects" array (pixels of the
  // image the service read); objects already in the list stay. An item needs a numeric
  // "confidence" of at least 0.45 and a "type" that names an object type other than "unknown"
  // ("table" is a ruled table). True when the text parsed, its root is an object and "objects"
  // is an array.
  static bool parse_layout_result(const char* json, std::vector<nimbel::common::Object>& objects);
};

}  // namespace morvent::utils
