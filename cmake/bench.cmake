# The Wine test bench: a template prefix and Xvfb per test run (the "wine" fixture), the
# Windows tests of tests/win (one prefix per file), the end-to-end tests of tests/e2e (one
# prefix per test case), and the stand-in outside programs.
set(BENCH_DIR ${CMAKE_BINARY_DIR}/bench)
# Beside this build tree: the native tree with the suk tool, and the mastered disc.
get_filename_component(BUILD_TOP ${CMAKE_BINARY_DIR} DIRECTORY)
set(SUK_TOOL "${BUILD_TOP}/native/tools/suk/suk" CACHE FILEPATH "the native suk tool")
set(DISC_DIR ${BUILD_TOP}/disc)
set(BENCH_SETUP ${CMAKE_SOURCE_DIR}/tests/bench/bench-setup)

add_test(NAME bench.start COMMAND ${BENCH_SETUP} start ${BENCH_DIR})
set_tests_properties(bench.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME bench.stop COMMAND ${BENCH_SETUP} stop ${BENCH_DIR})
set_tests_properties(bench.stop PROPERTIES FIXTURES_CLEANUP wine)

# Tests that run under other system locales too: a test NAME of LOCALE_TESTS runs (each of
# its cases) once more for every locale of NAME_LOCALES, named with the suffix .LOCALE
# (win.locale_test.ko_KR, e2e.x_test.Case.Name.ko_KR), with BENCH_LOCALE=LOCALE.UTF-8 in
# that locale's template prefix (fixture wine.LOCALE, made by bench.start.LOCALE).
set(LOCALE_TESTS system_locale_test text_boundary_test wide_calls_test list_entry_text_test
  locale_install_test shell_folders_test unholdable_names_test run_log_test)
set(system_locale_test_LOCALES en_US zh_CN ko_KR)
set(text_boundary_test_LOCALES en_US ko_KR)
set(wide_calls_test_LOCALES en_US ko_KR)
set(list_entry_text_test_LOCALES en_US ko_KR)
set(locale_install_test_LOCALES en_US zh_CN ko_KR)
set(shell_folders_test_LOCALES en_US)
set(unholdable_names_test_LOCALES en_US)
set(run_log_test_LOCALES en_US)
set(BENCH_LOCALES "")
foreach(test ${LOCALE_TESTS})
  list(APPEND BENCH_LOCALES ${${test}_LOCALES})
endforeach()
list(REMOVE_DUPLICATES BENCH_LOCALES)
foreach(locale ${BENCH_LOCALES})
  add_test(NAME bench.start.${locale} COMMAND ${BENCH_SETUP} start ${BENCH_DIR})
  set_tests_properties(bench.start.${locale} PROPERTIES FIXTURES_SETUP wine.${locale} TIMEOUT 300
    ENVIRONMENT BENCH_LOCALE=${locale}.UTF-8)
endforeach()
# add_locale_runs(TEST NAME COMMAND... ENVIRONMENT...): the runs of test NAME under the
# locales of its test file TEST (none unless TEST is in LOCALE_TESTS).
function(add_locale_runs test name timeout)
  cmake_parse_arguments(RUN "" "" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT test IN_LIST LOCALE_TESTS)
    return()
  endif()
  foreach(locale ${${test}_LOCALES})
    add_test(NAME ${name}.${locale} COMMAND ${RUN_COMMAND})
    set_tests_properties(${name}.${locale} PROPERTIES FIXTURES_REQUIRED "wine;wine.${locale}"
      TIMEOUT ${timeout}
      ENVIRONMENT "${RUN_ENVIRONMENT};BENCH_NAME=${name}.${locale};BENCH_LOCALE=${locale}.UTF-8")
  endforeach()
endfunction()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Stand-in outside programs: the game, the uninstaller, the DirectX setup, the movie player.
file(GLOB STANDIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/standins/*.cpp)
list(FILTER STANDIN_SOURCES EXCLUDE REGEX "standin_log\\.cpp$")
set(STANDINS "")
foreach(src ${STANDIN_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} WIN32 ${src} ${CMAKE_SOURCE_DIR}/tools/standins/standin_log.cpp
    ${CMAKE_SOURCE_DIR}/tests/bench/process_list.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TEXT_FLAGS})
  target_link_options(${name} PRIVATE ${WIN_LINK})
  target_link_libraries(${name} user32 gdi32 advapi32 kernel32)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/standins)
  list(APPEND STANDINS ${name})
endforeach()

# limited-run: runs a test program unelevated (wine-run's BENCH_TOKEN=limited).
add_executable(limited-run tests/bench/limited-run/limited_run.cpp)
target_link_options(limited-run PRIVATE ${WIN_LINK})
target_link_libraries(limited-run advapi32 kernel32)

# Tests that run unelevated, as a launcher started without elevation runs: the launch
# actions then start everything themselves, as the tests of that start expect.
set(LIMITED_TOKEN_TESTS launch_actions_test unelevated_run_test)

# DLLs that the tests plant where a program must not look for its DLLs, each under the name
# of a system DLL that is no KnownDLL (tests/bench/planted/<name>.def lists its exports).
file(GLOB PLANTED_DEFS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/planted/*.def)
set(PLANTED_DLLS "")
foreach(def ${PLANTED_DEFS})
  get_filename_component(name ${def} NAME_WE)
  add_library(planted_${name} SHARED ${CMAKE_SOURCE_DIR}/tests/bench/planted/planted.cpp ${def})
  set_target_properties(planted_${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/planted
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/planted-import)
  target_link_options(planted_${name} PRIVATE ${WIN_LINK})
  list(APPEND PLANTED_DLLS planted_${name})
endforeach()

# The UI driver and the helpers that the Windows tests share.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
add_library(bench STATIC ${BENCH_SOURCES})
target_include_directories(bench PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(bench PUBLIC ${TEXT_FLAGS})
# The shell-link plumbing of the shared layer opens the links the tests make and read.
target_link_libraries(bench PUBLIC shared_parts GTest::gtest ${WIN_LIBS})

set(BENCH_ENV
  BENCH_DIR=${BENCH_DIR}
  BENCH_BIN_DIR=${CMAKE_BINARY_DIR}/bin
  BENCH_DISC_DIR=${DISC_DIR}
  BENCH_SOURCE_DIR=${CMAKE_SOURCE_DIR})

# Tests built without the program's resources: without its manifest the process keeps the
# system code page, so that what they check does not lean on the manifest's code page.
set(NO_RESOURCE_TESTS text_boundary_test system_locale_test wide_calls_test list_entry_text_test
  run_log_test)

# Windows tests: tests/win/<name>_test.cpp, linked with the program's code and resources.
file(GLOB WIN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*_test.cpp)
foreach(src ${WIN_TESTS})
  get_filename_component(name ${src} NAME_WE)
  if(name IN_LIST NO_RESOURCE_TESTS)
    add_executable(win_${name} ${src})
  else()
    add_executable(win_${name} ${src} ${PROGRAM_RC})
  endif()
  target_link_libraries(win_${name} program uninstaller_parts bench GTest::gtest_main)
  target_link_options(win_${name} PRIVATE ${WIN_LINK})
  add_dependencies(win_${name} Install dsetup uninstaller limited-run ${STANDINS})
  set(token "")
  if(name IN_LIST LIMITED_TOKEN_TESTS)
    set(token ";BENCH_TOKEN=limited")
  endif()
  add_test(NAME win.${name} COMMAND win_${name})
  set_tests_properties(win.${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300
    ENVIRONMENT "${BENCH_ENV};BENCH_NAME=win.${name}${token}")
  add_locale_runs(${name} win.${name} 300 COMMAND win_${name} ENVIRONMENT "${BENCH_ENV}${token}")
endforeach()

# End-to-end tests: tests/e2e/<name>_test.cpp drive the real Install.exe; every test case
# runs in a fresh prefix of its own.
include(GoogleTest)
file(GLOB E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.cpp)
foreach(src ${E2E_TESTS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(e2e_${name} ${src})
  target_link_libraries(e2e_${name} bench GTest::gtest_main)
  target_link_options(e2e_${name} PRIVATE ${WIN_LINK})
  add_dependencies(e2e_${name} Install uninstaller Install_systemcp uninstaller_systemcp dsetup disc limited-run ${STANDINS} ${PLANTED_DLLS})
  gtest_add_tests(TARGET e2e_${name} SOURCES ${src} TEST_PREFIX e2e.${name}. TEST_LIST cases)
  set(token "")
  if(name IN_LIST LIMITED_TOKEN_TESTS)
    set(token ";BENCH_TOKEN=limited")
  endif()
  foreach(case ${cases})
    set_tests_properties(${case} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 240
      ENVIRONMENT "${BENCH_ENV};BENCH_NAME=${case}${token}")
    # gtest_add_tests names a case e2e.NAME.Suite.Case and runs the exe with that filter.
    string(REPLACE "e2e.${name}." "" filter ${case})
    add_locale_runs(${name} ${case} 240 COMMAND e2e_${name} --gtest_filter=${filter}
      ENVIRONMENT "${BENCH_ENV}${token}")
  endforeach()
endforeach()

# The sample disc, mastered into build/disc: the disc tree, the encoded script, the
# program, its library and the stand-ins where the script expects them. It is mastered
# again only when one of its inputs changed: the master script and the setup script, the
# suk tool, and the programs of this tree that go onto the disc (DISC_PROGRAMS; a program
# added to the disc joins that list). The master empties build/disc first, so the stamp
# lies beside it and is written only after a mastering that succeeded; the disc's marker
# file is an output too, so a removed build/disc is mastered again.
set(DISC_PROGRAMS Install uninstaller dsetup ${STANDINS})
set(DISC_INPUTS
  ${CMAKE_SOURCE_DIR}/sample-disc/master
  ${CMAKE_SOURCE_DIR}/sample-disc/Install.txt)
# The suk tool comes from the native tree (scripts/build builds it first). Without it the
# rest of this tree still builds, and mastering stops with the master's own message.
if(EXISTS ${SUK_TOOL})
  list(APPEND DISC_INPUTS ${SUK_TOOL})
else()
  message(WARNING "no suk tool at ${SUK_TOOL}: build the native tree first, or the disc cannot be mastered")
endif()
set(DISC_STAMP ${DISC_DIR}.stamp)
add_custom_command(OUTPUT ${DISC_STAMP} ${DISC_DIR}/VERSION.TXT
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DISC_STAMP}
  COMMAND ${CMAKE_SOURCE_DIR}/sample-disc/master ${DISC_DIR} ${SUK_TOOL} ${CMAKE_BINARY_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E touch ${DISC_STAMP}
  DEPENDS ${DISC_INPUTS} ${DISC_PROGRAMS}
  COMMENT "Mastering the sample disc into build/disc"
  VERBATIM)
add_custom_target(disc ALL DEPENDS ${DISC_STAMP})

# The demo's walk-through (run by scripts/demo, not a test).
add_executable(demo_walk ${CMAKE_SOURCE_DIR}/tests/demo/walk.cpp)
target_link_libraries(demo_walk bench GTest::gtest_main)
target_link_options(demo_walk PRIVATE ${WIN_LINK})

# The performance bench (run by scripts/bench, not a test): the platform's loops and the
# real program timed in one prefix, and a bare program for the start-up comparison.
add_executable(perf_bench ${CMAKE_SOURCE_DIR}/tests/perf/perf_bench.cpp
  ${CMAKE_SOURCE_DIR}/tests/perf/perf_loops.cpp ${CMAKE_SOURCE_DIR}/tests/perf/perf_runs.cpp
  ${CMAKE_SOURCE_DIR}/tests/perf/bar_watch.cpp)
target_link_libraries(perf_bench bench GTest::gtest_main psapi)
target_link_options(perf_bench PRIVATE ${WIN_LINK})
add_executable(bare_window WIN32 ${CMAKE_SOURCE_DIR}/tests/perf/bare_window.cpp)
target_link_options(bare_window PRIVATE ${WIN_LINK})
set_target_properties(perf_bench bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/perf)
