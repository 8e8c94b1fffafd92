# Strict warnings for our own code only.
function(morvent_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
