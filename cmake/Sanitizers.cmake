# 'undefined': UndefinedBehaviorSanitizer with libstdc++ assertions (the test build).
# 'address': AddressSanitizer; it cannot load the engine with RTLD_DEEPBIND, so engine tests skip.
if(MORVENT_SANITIZE STREQUAL "undefined")
  add_compile_options(-fsanitize=undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=undefined)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
elseif(MORVENT_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
  add_compile_definitions(_GLIBCXX_ASSERTIONS MORVENT_ADDRESS_SANITIZER)
elseif(NOT MORVENT_SANITIZE STREQUAL "")
  message(FATAL_ERROR "MORVENT_SANITIZE must be empty, 'undefined' or 'address'")
endif()
