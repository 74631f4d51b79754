# Every object of the fuzzing build carries the sanitizers and libFuzzer's coverage hooks; only
# the fuzz targets link libFuzzer's main (quorvant_fuzz_target in fuzz/). Any sanitizer report
# ends the run, so a finding is never lost in the output.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVANT_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++-14)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
