# suk.exe, the disc makers' tool for Windows, with the platform's code page conversions.
include(${CMAKE_SOURCE_DIR}/tools/suk/sources.cmake)
add_executable(suk_exe ${SUK_SOURCES} ${CMAKE_SOURCE_DIR}/tools/suk/text_codec_win.cpp
  ${CMAKE_SOURCE_DIR}/tools/suk/disc_folder_win.cpp)
set_target_properties(suk_exe PROPERTIES OUTPUT_NAME suk)
target_include_directories(suk_exe PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(suk_exe core)
target_link_options(suk_exe PRIVATE ${WIN_LINK})

# The same checks as for the native tool, with suk.exe under Wine.
add_test(NAME suk.exe
  COMMAND ${CMAKE_SOURCE_DIR}/tools/suk/test-suk ${CMAKE_BINARY_DIR}/suk-test
          ${CMAKE_SOURCE_DIR}/tests/bench/wine-run $<TARGET_FILE:suk_exe>)
set_tests_properties(suk.exe PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300
  ENVIRONMENT "BENCH_DIR=${BENCH_DIR};BENCH_NAME=suk.exe")
