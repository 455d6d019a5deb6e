# Compiler launcher, warnings and sanitizer flavours shared by all targets.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # ccache keeps its cache in the user's home (~/.cache/ccache), outside the clone.
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

set(ZEPH_SANITIZE "" CACHE STRING "Sanitizer flavour: empty, address, thread or fuzzer")

add_library(zeph_warnings INTERFACE)
target_compile_options(zeph_warnings INTERFACE -Wall -Wextra)

if(ZEPH_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ZEPH_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(ZEPH_SANITIZE STREQUAL "fuzzer")
  # Undefined behaviour stops the run like a crash, so a finding cannot
  # scroll past unnoticed.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
