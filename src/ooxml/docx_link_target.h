#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvent::conversion::docx {

// The external hyperlink target written for a link of the document: the URI with every byte
// that a URI may not hold percent-encoded, or nothing when its scheme is not http, https,
// mailto or ftp (such a link is written as plain text).
std::optional<std::string> docx_external_link_target(std::string_view uri);

}  // namespace morvent::conversion::docx
