# One libFuzzer target per parser: tests/fuzz/<name>_fuzz.cpp. Each runs for FUZZ_SECONDS
# as a CTest test; `scripts/fuzz` runs them longer.
set(FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz target runs inside the test run")
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} core)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            ${corpus} ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds)
endforeach()
