# Cross builds run each test program whole under the emulator (Wine): one start of Wine per program
# instead of one per test case, and nothing run at build time.
if(CMAKE_CROSSCOMPILING)
  function(gtest_discover_tests target)
    add_test(NAME ${target} COMMAND ${target})
  endfunction()
endif()
