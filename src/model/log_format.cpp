#include "model/vel_logger.h"

namespace morvent::detail {

std::string format_log_pattern(std::string_view pattern, std::string* arguments,
                               std::size_t argument_count, std::size_t reserve) {
  std::string out;
  out.reserve(reserve);
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    const bool has_following = pos + 1 < pattern.size();
    const char following = has_following ? pattern[pos + 1] : '\0';
    if (c == '}' && following == '}') {
      out.push_back('}');
      pos += 2;
    } else if (c == '{' && has_following && following == '{') {
      out.push_back('{');
      pos += 2;
    } else if (c == '{' && has_following && following == '}') {
      if (next < argument_count) {
        out.append(arguments[next++]);
      } else {
        out.append("{}");
      }
      pos += 2;
    } else {
      out.push_back(c);
      pos += 1;
    }
  }
  if (next < argument_count) {
    out.append(" [extra args:");
    for (; next < argument_count; ++next) out.append(" ").append(arguments[next]);
    out.append("]");
  }
  return out;
}

}  // namespace morvent::detail
