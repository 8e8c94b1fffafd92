#include "text_copy.h"

#include <cstring>

namespace ordaxis {

void copy_text(char* field, std::size_t capacity, const char* text) {
  std::size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length >= capacity) {
    length = capacity - 1;
    // Step back over continuation bytes to the start of the character that did not fit.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  if (length > 0) std::memcpy(field, text, length);
  field[length] = '\0';
}

}  // namespace ordaxis
