# zeph_add_test_folder(<name> LIBS <libs...> [LABELS <labels...>])
# One GoogleTest executable per test folder, from every .cpp in it,
# registered with CTest test by test (with the labels given).
include(GoogleTest)
find_package(GTest REQUIRED)

function(zeph_add_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()  # a folder whose tests are still to come
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock zeph_warnings)
  target_compile_definitions(${name} PRIVATE
    ZEPH_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ZEPH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(properties ENVIRONMENT "ZEPH_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# zeph_add_test_subfolders()
# Adds every child folder of the current one that has a CMakeLists.txt, so a
# test tree can mirror the source tree's sub-folders.
function(zeph_add_test_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
       AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
