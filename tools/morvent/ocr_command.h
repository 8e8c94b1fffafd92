#pragma once

#include <string>

// `morvent ocr [--models DIR] IMAGE`; returns the process exit status.
int run_ocr(int argc, char** argv);

// The AI model folder installed beside the library.
std::string installed_model_folder();
