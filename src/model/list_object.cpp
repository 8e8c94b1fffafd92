#include "model/list_object.h"

#include "model/name_tables.h"

namespace nimbel::common {

std::string_view ListLevelStyle::NumFmtToString(LevelNumFmt format) { return level_num_fmt_name(format); }

}  // namespace nimbel::common
