#pragma once

#include <string>
#include <vector>

#include "api/converter.h"

namespace morvent::conversion::html {

// The HTML converter.
class Html : public morvent::common::Converter {
 public:
  Html(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Html() override;

  int save_document() override;
  void set_outlines(std::vector<nimbel::common::Outline>&& outlines) override;

  bool navigation() const { return navigation_; }
  bool split_pages() const { return split_pages_; }
  // 1 flow layout, 0 fixed page layout.
  int layout() const { return layout_; }

 private:
  bool navigation_ = false;
  bool split_pages_ = false;
  int layout_ = 0;
  std::vector<nimbel::common::Outline> outlines_;
};

}  // namespace morvent::conversion::html
