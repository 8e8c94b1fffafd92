/*
 * Gives a painted character an identity by value, so it can still be recognised after its span has
 * been copied or rebuilt.
 */
#include "analysis/rows/source_flow_context.h"

namespace morvent::utils {

// Box edges must match exactly, with no tolerance.
bool operator==(const SourceFlowCharIdentity& a, const SourceFlowCharIdentity& b) {
  return a.source_object_id == b.source_object_id && a.source_order == b.source_order &&
         a.code_point == b.code_point && a.box.left == b.box.left && a.box.top == b.box.top &&
         a.box.right == b.box.right && a.box.bottom == b.box.bottom;
}

SourceFlowCharIdentity source_flow_identity(const nimbel::common::Char& c) {
  return {c.source_object_id, c.source_order, c.code_point, c.box};
}

}  // namespace morvent::utils
