# Project-wide flags and the functions every CMakeLists.txt uses.
#
#   sms_pure_library(name SOURCES ... [LIBS ...])
#       A module that never includes windows.h: built in both trees.
#   sms_win_library(name SOURCES ... [LIBS ...])
#       Windows-only module (win tree).
#   sms_win_program(name [CONSOLE] [DIST] SOURCES ... [LIBS ...])
#       A Windows program; DIST puts it into the laid-out program folder.
#   sms_test(name [PURE] SOURCES ... [LIBS ...] [LABELS ...] [DATA_DIR dir])
#       A GoogleTest program. PURE tests run natively under the sanitizers and
#       under Wine; the others only under Wine (with the test display).
#       LABELS window marks a test that shows windows and reads the screen,
#       sets focus or sends input: such a test, and one with LABELS
#       webservice (sockets), gets a test display of its own (see
#       sms_win_test_environment).
#   sms_win_test_environment(test labels)
#       The same for a Windows-side test added some other way (add_test).
#   sms_fuzz_target(name SOURCES ... [LIBS ...] CORPUS dir)
#       A libFuzzer target (native clang tree): ctest replays its seed corpus
#       and runs a short bounded fuzzing session.
#   sms_benchmark(name SOURCES ... [LIBS ...])
#       A Google Benchmark program (native tree without sanitizers, see
#       scripts/bench.sh); never run as a test.
#
# The laid-out program folder is ${SMS_DIST_DIR} (build/win/dist): bin/ holds
# the program with version.dat, sms.ico and the skins; ini/, database/, Log/
# and sendlist/ sit beside it, as the program's relative paths expect.
# Programs of the win tree used at build time (add_custom_command with a
# target as COMMAND) and tests run under Wine through the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR.

set(SMS_FUZZ_SECONDS 15 CACHE STRING "Length of each bounded fuzzing run in the tests")
option(SMS_SANITIZE "Build the native tree with AddressSanitizer and UBSan" OFF)

set(SMS_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

# Line tables and function names are all a backtrace or a sanitizer report
# needs; the full debug information (every local and type) made the objects
# three times larger and cost a third of each compile.
foreach(lang C CXX)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2"
         CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
endforeach()
set(SMS_DIST_DIR "${CMAKE_BINARY_DIR}/dist")

if(SMS_WIN)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  list(APPEND SMS_WARNINGS -Wno-cast-function-type)
  # One self-contained .exe: libgcc, libstdc++ and winpthread linked in.
  add_link_options(-static -static-libgcc -static-libstdc++)
elseif(SMS_SANITIZE)
  set(SMS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Coverage feedback for the fuzz targets in every pure module.
    list(APPEND SMS_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${SMS_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

function(_sms_module_setup name)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${SMS_WARNINGS})
endfunction()

function(sms_pure_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _sms_module_setup(${name})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

function(sms_win_library name)
  if(NOT SMS_WIN)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _sms_module_setup(${name})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

function(sms_win_program name)
  if(NOT SMS_WIN)
    return()
  endif()
  cmake_parse_arguments(A "CONSOLE;DIST" "" "SOURCES;LIBS" ${ARGN})
  if(A_CONSOLE)
    add_executable(${name} ${A_SOURCES})
  else()
    add_executable(${name} WIN32 ${A_SOURCES})
    target_link_options(${name} PRIVATE -municode)
  endif()
  _sms_module_setup(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  if(A_DIST)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${SMS_DIST_DIR}/bin")
  endif()
endfunction()

function(sms_test name)
  cmake_parse_arguments(A "PURE" "DATA_DIR" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT SMS_WIN AND NOT A_PURE)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _sms_module_setup(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_LIBS} sms::gmock sms::gtest_main)
  if(A_DATA_DIR)
    target_compile_definitions(${name} PRIVATE SMS_TEST_DATA_DIR="${A_DATA_DIR}")
  endif()
  if(SMS_WIN)
    # Runs through CMAKE_CROSSCOMPILING_EMULATOR (Wine) when cross-built.
    add_test(NAME win.${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(win.${name} PROPERTIES LABELS "win;${A_LABELS}")
    sms_win_test_environment(win.${name} "${A_LABELS}")
  else()
    add_test(NAME native.${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(native.${name} PROPERTIES LABELS "native;${A_LABELS}")
  endif()
endfunction()

# Two window tests on one screen would overlap, take each other's focus and
# read each other's pixels. On a Linux host scripts/ctest.sh starts several
# test displays, each an Xvfb screen with a Wine prefix and wineserver of its
# own (so foreground window, cursor, input and registry are its own too), and
# hands them out to the tests as the ctest resource "displays"; Wine runs the
# test on the one it was given (scripts/wine-env.sh). Run by a ctest without
# those displays, window tests take turns on the one display instead
# (scripts/wine-run.sh). Elsewhere they take turns on the desktop.
function(sms_window_test test)
  if(CMAKE_HOST_UNIX)
    set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS displays:1)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT SMS_WINDOW_TEST=1)
  else()
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK test_display)
  endif()
endfunction()

# The Wine side of a Windows-side test (a GoogleTest program, whatever runs
# it) with the given labels. Tests with sockets (LABELS webservice) run on a
# test display of their own like window tests: Wine's wineserver may abort
# while it tears down a process's sockets, and every program attached to it
# ends with it.
function(sms_win_test_environment test labels)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT SMS_TEST_PROGRAM=1)
  if("window" IN_LIST labels OR "webservice" IN_LIST labels)
    sms_window_test(${test})
  endif()
endfunction()

# A folder a test cannot write, as on a CD or a write-protected stick: the
# test writes its files into FOLDER/source and reads them through FOLDER/view,
# a read-only bind mount laid before it runs and removed after it
# (tests/support/read_only_folder.sh; the tests run as root, whom permission
# bits do not stop, so this needs root's right to mount).
function(sms_read_only_folder test folder)
  if(NOT CMAKE_HOST_UNIX)
    return()
  endif()
  set(script "${PROJECT_SOURCE_DIR}/tests/support/read_only_folder.sh")
  get_test_property(${test} LABELS labels)
  add_test(NAME ${test}.read_only_mount COMMAND bash "${script}" mount "${folder}")
  add_test(NAME ${test}.read_only_unmount COMMAND bash "${script}" unmount "${folder}")
  set_tests_properties(${test}.read_only_mount PROPERTIES LABELS "${labels}" FIXTURES_SETUP ${test}.read_only)
  set_tests_properties(${test}.read_only_unmount PROPERTIES LABELS "${labels}" FIXTURES_CLEANUP ${test}.read_only)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${test}.read_only)
endfunction()

function(sms_fuzz_target name)
  if(SMS_WIN OR NOT SMS_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _sms_module_setup(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
  file(MAKE_DIRECTORY "${work}")
  add_test(NAME fuzz.${name}.seeds COMMAND ${name} -runs=0 "${A_CORPUS}")
  add_test(NAME fuzz.${name}.run
           COMMAND ${name} -max_total_time=${SMS_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 "${work}" "${A_CORPUS}")
  set_tests_properties(fuzz.${name}.seeds fuzz.${name}.run PROPERTIES LABELS "native;fuzz")
endfunction()

function(sms_benchmark name)
  if(SMS_WIN OR SMS_SANITIZE OR NOT TARGET sms::benchmark)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _sms_module_setup(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} sms::benchmark)
endfunction()
