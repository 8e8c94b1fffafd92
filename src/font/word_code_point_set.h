#pragma once

#include <cstdint>
#include <vector>

#include "font/font_info.h"

namespace font {

// The distinct code points a metrics load or a glyph check asks for, refilled for every span: the
// entries of the last fill are kept for the next one instead of being freed and allocated again. Not
// thread-safe: each instance belongs to one thread.
class WordCodePointSet {
 public:
  // Empties the set, keeping its entries for later adds.
  void clear();
  void add(uint32_t code_point);
  bool empty() const { return set_.empty(); }
  // The code points, each with the value 0.
  const nimbel::common::CodePointValues& values() const { return set_; }

 private:
  nimbel::common::CodePointValues set_;
  std::vector<nimbel::common::CodePointValues::node_type> spare_;
};

}  // namespace font
