#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// What identifies one painted character: its source object, paint order, code point and box.
struct SourceFlowCharIdentity {
  uint32_t source_object_id = 0;
  int32_t source_order = -1;
  uint32_t code_point = 0;
  nimbel::common::Rect box;

  friend bool operator==(const SourceFlowCharIdentity& a, const SourceFlowCharIdentity& b);
};

SourceFlowCharIdentity source_flow_identity(const nimbel::common::Char& c);

// A vertical rule passing through the gap between two characters of one continuous run.
struct SourceFlowPathCrossing {
  const nimbel::common::PathObject* path = nullptr;  // an element of the page's path list
  SourceFlowCharIdentity left;
  SourceFlowCharIdentity right;
};

// Crossings that do not separate text (rules through the gaps of consecutive rows). Empty:
// every rule separates.
struct SourceFlowPathContext {
  std::vector<SourceFlowPathCrossing> crossings;
};

}  // namespace morvent::utils
