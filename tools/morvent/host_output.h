#pragma once

#include <cstdio>

// The library writes its log records to standard output. The host keeps standard output for
// what scripts read (page counts, recognised text, usage, version): it points descriptor 1,
// which the library's log writes to, at standard error, and prints its own results through a
// copy of the original standard output.
void keep_standard_output_for_results();

// The stream for the host's results: the original standard output.
std::FILE* results();
