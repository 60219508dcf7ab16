# One glide frame of the table against a plain copy of the same area.
add_executable(glide_bench ${CMAKE_CURRENT_LIST_DIR}/glide_bench.cpp)
target_link_libraries(glide_bench PRIVATE korvane_table benchmark::benchmark)
set_target_properties(glide_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
