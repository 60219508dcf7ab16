# The check of each module before it is loaded: its size and SHA-256 against
# the build's sums.
if(TARGET korvane_platform AND TARGET korvane_modules)
  add_executable(module_check_bench ${CMAKE_CURRENT_LIST_DIR}/module_check_bench.cpp)
  target_link_libraries(module_check_bench PRIVATE korvane_platform benchmark::benchmark)
  target_compile_definitions(module_check_bench PRIVATE KORVANE_BIN_DIR="${KORVANE_BIN_DIR}")
  add_dependencies(module_check_bench korvane_modules)
  set_target_properties(module_check_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
