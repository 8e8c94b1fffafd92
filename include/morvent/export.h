#pragma once

// Marks the symbols that form the library's interface; everything else is hidden.
#define MORVENT_API __attribute__((visibility("default")))
