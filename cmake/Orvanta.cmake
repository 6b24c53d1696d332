# Helpers that every part of the suite is declared with.

# Warnings for our own code; third-party headers come in as system includes.
function(orvanta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# Environment every test program runs in: no display, no audio device.
# Leak detection stays on. The sanitizer's __tls_get_addr interceptor is off: it guesses the extent of a
# dynamically loaded module's TLS block from a glibc 2.19 header layout, which glibc 2.36 no longer has;
# when an address happens to fit the guess it records a bogus range (seen as "DTLS 10 at
# 0x184e-0x800002950"), and the leak check's tracer faults reading it at exit. Without the interceptor the
# check scans each thread's static TLS, where glibc places the small TLS of loaded modules, and a pointer
# kept only in some other TLS block can only make the check report more, never hide a leak.
set(ORVANTA_SANITIZER_OPTIONS "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0")
set(ORVANTA_TEST_ENVIRONMENT
    QT_QPA_PLATFORM=offscreen
    SDL_AUDIODRIVER=dummy
    "ASAN_OPTIONS=${ORVANTA_SANITIZER_OPTIONS}"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# orvanta_add_tests(TARGET SOURCES... LIBRARIES...)
# A GoogleTest program registered with CTest, one CTest entry per test.
function(orvanta_add_tests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  orvanta_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  # The environment goes in as a launcher: gtest_discover_tests would split a list-valued ENVIRONMENT
  # property into separate arguments.
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "/usr/bin/env;${ORVANTA_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}")
  # Tests run in the programs' folder, as the programs do.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endfunction()

# orvanta_add_gl_tests(TARGET [SHARDS n] SOURCES... LIBRARIES...)
# A GoogleTest program that needs OpenGL: it runs whole, as one CTest entry (or as n entries TARGET/i, each
# a GoogleTest shard, so that a long program runs in parallel), on its own X display (xvfb-run, the xcb
# platform, Mesa's llvmpipe). Each entry starts its search for a free display at a number of its own, so
# that entries started together do not take the same one. Leak detection is off: Mesa's driver leaks a few hundred
# bytes in every program that makes a context, from a module already unloaded that no suppression names.
set(ORVANTA_GL_TEST_ENVIRONMENT
    QT_QPA_PLATFORM=xcb
    SDL_AUDIODRIVER=dummy
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
set_property(GLOBAL PROPERTY ORVANTA_GL_DISPLAY 100)
function(orvanta_add_gl_test name target shard_environment)
  get_property(display GLOBAL PROPERTY ORVANTA_GL_DISPLAY)
  math(EXPR next "${display} + 10")
  set_property(GLOBAL PROPERTY ORVANTA_GL_DISPLAY ${next})
  add_test(NAME ${name}
           COMMAND xvfb-run -a -n ${display} -s "-screen 0 1280x1024x24" /usr/bin/env
                   ${ORVANTA_GL_TEST_ENVIRONMENT} ${shard_environment} $<TARGET_FILE:${target}>
           WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endfunction()

function(orvanta_add_gl_tests target)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  orvanta_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    orvanta_add_gl_test(${target} ${target} "")
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    orvanta_add_gl_test(${target}/${shard} ${target} "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# orvanta_add_fuzzer(NAME SOURCES ... LIBRARIES ... CORPUS dir)
# A libFuzzer program NAME_fuzz (fuzz builds only), and its committed seed corpus, listed for
# scripts/fuzz.sh in the build's fuzzers.txt.
add_custom_target(fuzzers)
set_property(GLOBAL PROPERTY ORVANTA_FUZZERS "")
function(orvanta_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ORVANTA_FUZZ)
    return()
  endif()
  add_executable(${name}_fuzz ${ARG_SOURCES})
  orvanta_warnings(${name}_fuzz)
  target_link_libraries(${name}_fuzz PRIVATE ${ARG_LIBRARIES})
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name}_fuzz)
  file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name}_fuzz ${ARG_CORPUS}\n")
endfunction()
file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")

# orvanta_add_client(NAME
#   SOURCES ...        all of the client's code, built as the static library <NAME>_lib
#   APP_SOURCES ...    the application object and anything the program alone holds
#   TESTS ...          the client's test program <NAME>_tests
#   GL_TESTS ...       the client's OpenGL test program <NAME>_gl_tests (orvanta_add_gl_tests)
#   GL_SHARDS n        run it as n CTest entries in parallel (GoogleTest shards)
#   BENCHMARKS ...     the client's benchmark program <NAME>_bench
#   MANIFEST file      the client's stand-in art manifest: its asset folder NAME/ beside the program
#                      and its resources compiled into the program and the tests
#   ASSET_FOLDER name  the asset folder's name beside the program, when it is not NAME
#   DEFINITIONS ...    compile definitions of the library (a second build of one source)
#   SOURCE_DIR dir     where SOURCES and TESTS live, when not this folder
#   FRAME Tovrel|Tovrel3d  the frame edition the program and the tests run in (version 6.6.3.0 or
#                      6.6.8.0, as ORVANTA_FRAME_VERSION; Tovrel when not given))
#   FUZZ file          the client's session fuzz program NAME_fuzz (fuzz builds), seeded from the
#                      corpus folder beside the file
#   DEMO_TABLE file    the client's demo table: copied beside the program (NAME.exe --table
#                      NAME.table), its source path given to the tests as NAME_DEMO_TABLE_SOURCE (upper
#                      case) for the test that records it anew and compares it
# The benchmarks run the client in the table harness with its resources, as the tests do.
# The library links the whole platform; the program and the tests link the library.
function(orvanta_add_client name)
  cmake_parse_arguments(ARG "" "MANIFEST;SOURCE_DIR;FRAME;FUZZ;DEMO_TABLE;ASSET_FOLDER;GL_SHARDS"
                        "SOURCES;APP_SOURCES;TESTS;GL_TESTS;BENCHMARKS;DEFINITIONS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SOURCE_DIR)
    set(dir ${ARG_SOURCE_DIR})
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${dir}/)
  list(TRANSFORM ARG_APP_SOURCES PREPEND ${dir}/)
  list(TRANSFORM ARG_TESTS PREPEND ${dir}/)
  list(TRANSFORM ARG_GL_TESTS PREPEND ${dir}/)
  list(TRANSFORM ARG_BENCHMARKS PREPEND ${dir}/)

  set(embedded_resources "")
  if(ARG_MANIFEST AND ORVANTA_PLATFORM)
    set(asset_folder ${name})
    if(ARG_ASSET_FOLDER)
      set(asset_folder ${ARG_ASSET_FOLDER})
    endif()
    orvanta_client_assets(${asset_folder} ${dir}/${ARG_MANIFEST} embedded_resources)
  endif()

  if(NOT ARG_FRAME OR ARG_FRAME STREQUAL "Tovrel")
    set(frame_version 0x06060300)
  elseif(ARG_FRAME STREQUAL "Tovrel3d")
    set(frame_version 0x06060800)
  else()
    message(FATAL_ERROR "${name}: FRAME must be Tovrel or Tovrel3d, not ${ARG_FRAME}")
  endif()

  add_library(${name}_lib STATIC ${ARG_SOURCES})
  orvanta_warnings(${name}_lib)
  target_include_directories(${name}_lib PUBLIC ${dir})
  target_link_libraries(${name}_lib PUBLIC orvanta::platform)
  target_compile_definitions(${name}_lib PUBLIC ${ARG_DEFINITIONS})

  if(ARG_APP_SOURCES)
    add_executable(${name} ${ARG_APP_SOURCES} ${embedded_resources})
    orvanta_warnings(${name})
    # NAME.exe beside the asset folder NAME/, as the clients expect: some find their folder as their
    # own path less ".EXE".
    set_target_properties(${name} PROPERTIES SUFFIX ".exe")
    target_link_libraries(${name} PRIVATE ${name}_lib orvanta::program)
    # Every client starts the splash program beside it.
    if(TARGET Brisklan)
      add_dependencies(${name} Brisklan)
    endif()
    target_compile_definitions(${name} PRIVATE ORVANTA_FRAME_VERSION=${frame_version})
  endif()
  if(ARG_TESTS)
    orvanta_add_tests(${name}_tests SOURCES ${ARG_TESTS} ${embedded_resources} LIBRARIES ${name}_lib orvanta::testing)
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/games/common)
    target_compile_definitions(${name}_tests PRIVATE ORVANTA_FRAME_VERSION=${frame_version})
  endif()
  if(ARG_GL_TESTS)
    orvanta_add_gl_tests(${name}_gl_tests SHARDS ${ARG_GL_SHARDS} SOURCES ${ARG_GL_TESTS} ${embedded_resources}
                         LIBRARIES ${name}_lib orvanta::testing)
    target_include_directories(${name}_gl_tests PRIVATE ${PROJECT_SOURCE_DIR}/games/common)
    target_compile_definitions(${name}_gl_tests PRIVATE ORVANTA_FRAME_VERSION=${frame_version})
  endif()
  if(ARG_FUZZ)
    get_filename_component(fuzz_dir ${dir}/${ARG_FUZZ} DIRECTORY)
    orvanta_add_fuzzer(${name} SOURCES ${dir}/${ARG_FUZZ} ${embedded_resources}
                       LIBRARIES ${name}_lib orvanta::testing CORPUS ${fuzz_dir}/corpus)
    if(TARGET ${name}_fuzz)
      target_compile_definitions(${name}_fuzz PRIVATE ORVANTA_FRAME_VERSION=${frame_version})
    endif()
  endif()
  if(ARG_DEMO_TABLE)
    configure_file(${dir}/${ARG_DEMO_TABLE} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${ARG_DEMO_TABLE} COPYONLY)
    string(TOUPPER ${name} upper_name)
    foreach(tests ${name}_tests ${name}_gl_tests)
      if(TARGET ${tests})
        target_compile_definitions(${tests} PRIVATE ${upper_name}_DEMO_TABLE_SOURCE="${dir}/${ARG_DEMO_TABLE}")
      endif()
    endforeach()
  endif()
  if(ARG_BENCHMARKS)
    add_executable(${name}_bench ${ARG_BENCHMARKS} ${embedded_resources})
    orvanta_warnings(${name}_bench)
    target_link_libraries(${name}_bench PRIVATE ${name}_lib benchmark::benchmark_main orvanta::testing)
    target_include_directories(${name}_bench PRIVATE ${PROJECT_SOURCE_DIR}/games/common)
  endif()
endfunction()
