#pragma once

#include <cstddef>

namespace ordaxis {

// Copies NUL-terminated UTF-8 into a field of `capacity` bytes, cutting only between characters.
void copy_text(char* field, std::size_t capacity, const char* text);

}  // namespace ordaxis
