#pragma once

#include <string>

// Why the output cannot be created at `output` (result 8), read from the file system: the
// folder it goes into does not exist or cannot be written to; empty when neither is the case.
std::string output_failure_reason(const std::string& output);
