// The catalogue face of a physical id, through the thread's cache of catalogue positions.
#include <string>

#include "font/font_data_base.h"
#include "font/font_adjuster.h"
#include "font/caches/thread_font_caches.h"
#include "font/thread_scratch.h"
#include "font/word_target_profile.h"

namespace font {
namespace {

struct ResolvedFaceKey;  // names the key buffer of find_resolved_font_face

}  // namespace

const nimbel::common::FontInfo* FontAdjuster::find_resolved_font_face(std::string_view id) {
  if (id.empty()) return nullptr;
  const std::vector<nimbel::common::FontInfo>& catalogue = nimbel::font::FontDataBase::get_font_info();
  std::string& key = thread_scratch<std::string, ResolvedFaceKey>();  // one buffer for every lookup of the thread
  key.assign(id);
  BoundedCache<std::size_t>& positions = thread_face_positions();
  // A position from an earlier catalogue is checked before it is trusted.
  if (const std::size_t* cached = positions.find(key);
      cached != nullptr && *cached < catalogue.size() && physical_face_id_is(catalogue[*cached], key)) {
    return &catalogue[*cached];
  }
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (physical_face_id_is(catalogue[i], key)) {
      positions.insert(key, i);
      return &catalogue[i];
    }
  }
  return nullptr;
}

}  // namespace font
