# Third-party libraries from Debian 12 packages, gathered into one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)

pkg_check_modules(MORVENT_PKG REQUIRED IMPORTED_TARGET
  freetype2 harfbuzz harfbuzz-subset fontconfig icu-uc xlsxwriter polyclipping minizip zlib
  libpng libcrypto)

find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
foreach(component core imgproc imgcodecs photo)
  find_library(OPENCV_${component}_LIBRARY opencv_${component} REQUIRED)
  list(APPEND OPENCV_LIBRARIES ${OPENCV_${component}_LIBRARY})
endforeach()
find_library(HPDF_LIBRARY hpdf REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)

add_library(morvent_deps INTERFACE)
target_include_directories(morvent_deps SYSTEM INTERFACE
  ${OPENCV_INCLUDE_DIR} ${HPDF_INCLUDE_DIR} ${STB_INCLUDE_DIR} ${RAPIDJSON_INCLUDE_DIR})
target_link_libraries(morvent_deps INTERFACE
  PkgConfig::MORVENT_PKG spdlog::spdlog fmt::fmt pugixml::pugixml
  ${OPENCV_LIBRARIES} ${HPDF_LIBRARY} ${GIF_LIBRARY} Threads::Threads ${CMAKE_DL_LIBS})
