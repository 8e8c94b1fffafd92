# Strict warnings for our own code only.
function(morvent_warnings target)
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (its bug 105329) where a
  # string literal is prepended to a temporary string; the tree avoids that form (prepend a char,
  # or append), and a new occurrence stays a visible warning without failing the build.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
endfunction()
