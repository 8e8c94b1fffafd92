/*
 * Looks up a fixed table to turn a result code into a phrase for the user. The commands put the
 * phrase after the number in their messages, so a code missing from the table can still be
 * identified by its number.
 */
#include "result_text.h"

namespace {

// One row of the table; text points to a string literal, which lives as long as the program.
struct CodeText {
  int code;
  const char* text;
};

// Every result code the library returns, with what it means to the user.
constexpr CodeText kResultTexts[] = {
    {0, "success"},
    {1, "cancelled"},
    {2, "input rejected (bad argument, options or unusable input)"},
    {4, "nothing to convert: the PDF cannot be opened or has no selected page"},
    {7, "out of memory"},
    {8, "the output cannot be created"},
    {9, "the output cannot be written"},
    {20, "the AI library reported a failure (status -100)"},
    {21, "the AI library reported a failure (status -101)"},
    {26, "the AI library ran out of memory"},
    {29, "the AI models cannot be loaded"},
    {41, "the AI model the step needs is not loaded"},
    {60, "internal precondition failed"},
    {80, "the AI library was given a null argument"},
    {81, "the AI library reported a failure (status -3)"},
    {82, "the AI model folder's metadata cannot be read"},
    {83, "the AI model is not available"},
    {84, "the OCR language is not available"},
    {85, "the AI library reported a failure (status -24)"},
    {86, "the image is empty"},
    {87, "the image cannot be read"},
    {88, "the image is too large"},
    {89, "the AI library produced an unusable result"},
    {90, "the AI model's inference failed"},
    {91, "the AI library reported a failure (status -62)"},
    {92, "the AI library reported a failure (status -103)"},
    {93, "the AI library reported a failure (status -20)"},
    {94, "the AI library reported a failure (status -200)"},
    {100, "unexpected failure"},
};

}  // namespace

// Scans from the top and returns the first match, so a repeated code would show only its earlier
// text. Codes in the gaps, such as 3, get the fallback; the result is never null and can go
// straight to %s.
const char* result_text(int code) {
  for (const CodeText& entry : kResultTexts) {
    if (entry.code == code) return entry.text;
  }
  return "unknown result";
}
