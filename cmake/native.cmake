# Native builds of the portable core.
#  - with g++ (build/native): unit tests under AddressSanitizer and UndefinedBehaviorSanitizer,
#    and the disc makers' tools;
#  - with clang (build/fuzz): the libFuzzer targets, each run for a short, bounded time.
# clang knows no execution character set but UTF-8, so the fuzz build keeps UTF-8 literals;
# the parsers' own tokens are ASCII either way.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # No recovery: an undefined-behaviour report must end the run as a crash, not scroll past.
  set(FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                 -fno-omit-frame-pointer -g)
  target_compile_options(core PUBLIC ${FUZZ_FLAGS})
  include(cmake/fuzz.cmake)
  return()
endif()

set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
target_compile_options(core PUBLIC ${SANITIZE} -g)
target_link_options(core PUBLIC ${SANITIZE})

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB CORE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/core/*_test.cpp)
add_executable(core_tests ${CORE_TESTS})
target_link_libraries(core_tests core GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(core_tests DISCOVERY_TIMEOUT 30)

# The include layers of the product folders, no ANSI platform call in them (read against the
# cross compiler's headers, which scripts/setup installs), and the checker's own test.
set(PLATFORM_HEADERS /usr/share/mingw-w64/include CACHE PATH "the folder of the cross compiler's windows.h")
add_test(NAME layers.check COMMAND ${CMAKE_SOURCE_DIR}/tests/layers/check-layers ${CMAKE_SOURCE_DIR}
  --platform-headers ${PLATFORM_HEADERS})
add_test(NAME layers.selftest COMMAND ${CMAKE_SOURCE_DIR}/tests/layers/test-check-layers)

# The product's files laid out as .clang-format says (scripts/setup installs clang-format).
find_program(CLANG_FORMAT clang-format REQUIRED)
add_test(NAME format.check COMMAND ${CMAKE_SOURCE_DIR}/tests/format/check-format ${CMAKE_SOURCE_DIR} ${CLANG_FORMAT})

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/suk/CMakeLists.txt)
  add_subdirectory(tools/suk)
endif()
