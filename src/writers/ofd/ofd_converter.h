#pragma once

#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "writers/ofd/ofd_marker.h"

namespace morvent::conversion::ofd {

// The OFD converter: the analysed pages, each over its rendered picture, into one ".ofd" package.
class Ofd : public morvent::common::Converter {
 public:
  Ofd(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Ofd() override;

  // 0, 1 cancelled, 9 when the package cannot be written (nothing is left then).
  int save_document() override;
  // A page under its whole-page picture gets no pictures of its paths: the picture shows them.
  int try_handle_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                       const std::vector<nimbel::common::Object>& regions) override;

 private:
  ofd_marker marker_;
};

}  // namespace morvent::conversion::ofd
