# Complete deals through the real game flow, animations finished at once, on
# the flow tests' rig.
add_executable(korvane_bench_deals ${CMAKE_CURRENT_LIST_DIR}/deals_bench.cpp)
target_link_libraries(korvane_bench_deals PRIVATE korvane_windows benchmark::benchmark)
target_include_directories(korvane_bench_deals PRIVATE ${PROJECT_SOURCE_DIR}/tests/game)
