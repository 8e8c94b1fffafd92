#pragma once

#include "convert_request.h"

// The usage text of `convert`.
extern const char* const kConvertUsage;

// True when the arguments after "convert" ask for the usage.
bool asks_for_help(int argc, char** argv);

// Fills `request` from the arguments after "convert"; false after a message on a bad one.
bool parse_arguments(int argc, char** argv, ConvertRequest& request);
