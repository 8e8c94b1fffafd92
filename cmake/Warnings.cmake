# Strict warnings for our own code only.
function(morvent_warnings target)
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (its bug 105329); keep
  # them visible as warnings without failing the build.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
endfunction()
