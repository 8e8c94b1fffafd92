#pragma once

namespace morvent::model {

// The result code (morvent::base::ErrorCode value) of an AI library status.
int code_to_error_code(int status);

}  // namespace morvent::model
