# Every third-party dependency of the project, found once for all targets.
# The engine and the vision library use only the non-Qt part of this set.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(LibXslt REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system)
find_package(OpenCV REQUIRED COMPONENTS core imgproc imgcodecs)
find_package(LLVM 14 CONFIG REQUIRED PATHS /usr/lib/llvm-14/lib/cmake/llvm NO_DEFAULT_PATH)
find_package(mstch REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml Network PrintSupport Svg Test
             WebEngineCore WebEngineWidgets LinguistTools)
find_package(qtadvanceddocking REQUIRED)
# The program's log file.
find_package(spdlog REQUIRED)

pkg_check_modules(CLUCENE REQUIRED IMPORTED_TARGET libclucene-core)
pkg_check_modules(CMARK_GFM REQUIRED IMPORTED_TARGET libcmark-gfm)
pkg_check_modules(THRIFT REQUIRED IMPORTED_TARGET thrift)
# Regular expressions of the vision library's tuple operators.
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
# Drawing and text of the vision library's graphics windows.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# The CLucene configuration header lives under the library directory.
find_path(CLUCENE_CONFIG_INCLUDE CLucene/clucene-config.h
          PATHS /usr/lib/x86_64-linux-gnu /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
if(CLUCENE_CONFIG_INCLUDE)
  target_include_directories(PkgConfig::CLUCENE INTERFACE "${CLUCENE_CONFIG_INCLUDE}")
endif()

# cmark-gfm ships its extensions library without a pkg-config file.
find_library(CMARK_GFM_EXTENSIONS_LIBRARY NAMES cmark-gfm-extensions REQUIRED)
add_library(zeph_cmark_gfm INTERFACE)
target_link_libraries(zeph_cmark_gfm INTERFACE PkgConfig::CMARK_GFM ${CMARK_GFM_EXTENSIONS_LIBRARY})

find_package(BISON 3.8 REQUIRED)
find_package(FLEX 2.6 REQUIRED)
