# The Qt side of the build: what the user-interface libraries, their tests
# and small tool programs share. The engine never includes this file's
# targets: it stays free of Qt.
# Qt itself is found with the other dependencies (Dependencies.cmake).

# zeph_add_ide_library(<name> [LIBS <libs...>] [SUBDIRS <folders...>])
# One static library from every .cpp (and .qrc) of the current folder and
# of the named sub-folders, with
# moc and rcc run on them; the parent folder is the include root, so
# includes name the folder ("gui/ZuiGlobal.h").
function(zeph_add_ide_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SUBDIRS" ${ARGN})
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  # Sub-folders that only sort a large folder's files belong to its library.
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  get_filename_component(root "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC Qt5::Widgets ${ARG_LIBS} PRIVATE zeph_warnings)
endfunction()

# zeph_add_gui_test_folder(<name> LIBS <libs...>)
# As zeph_add_test_folder, with a main that starts a QApplication on the
# offscreen platform; the tests carry the CTest label "gui" so the engine
# suites can run alone (ctest -LE gui).
function(zeph_add_gui_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/ide/gui_test_main.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/ide")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt5::Test GTest::gtest GTest::gmock zeph_warnings)
  target_compile_definitions(${name} PRIVATE
    ZEPH_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ZEPH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS gui
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEPH_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# Runs a GUI test executable once more on a real X display (Xvfb), where
# docking, the clipboard between processes and double clicks go through the
# window system. xvfb-run -a picks its display number racily, so these runs
# take turns.
function(zeph_add_xvfb_test name target)
  cmake_parse_arguments(ARG "" "SCREEN" "ARGS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN "1600x1000x24")
  endif()
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}" $<TARGET_FILE:${target}> ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK xvfb
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEPH_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()
