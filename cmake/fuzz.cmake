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
  # A target that cuts its inputs at `maxInputSize` bytes gets that bound as -max_len, so
  # that libFuzzer makes no longer ones (scripts/fuzz reads the same line).
  file(STRINGS ${src} bound REGEX "maxInputSize = [0-9]+")
  set(max_len "")
  if(bound)
    string(REGEX REPLACE ".*maxInputSize = ([0-9]+).*" "-max_len=\\1" max_len "${bound}")
  endif()
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 ${max_len}
            ${corpus} ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds)
endforeach()
