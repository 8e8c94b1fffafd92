#pragma once

// `morvent convert --to FORMAT [options] IN OUT`; returns the process exit status.
int run_convert(int argc, char** argv);
