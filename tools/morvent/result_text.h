#pragma once

// The meaning of a library result code, for messages to the user.
const char* result_text(int code);
