#pragma once

namespace morvent::base {

// The result code of an AI library status: 0 stays 0, the library's documented statuses map to
// their codes (-4 to 2, -61 to 26, -100 to 20, ...), and any other status gives 100.
int ai_status_to_error_code(int status);

}  // namespace morvent::base
