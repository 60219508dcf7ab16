# Start-up to the first painted table, against an empty Qt window program.
# Run bench/startup.sh <build dir> [xvfb] to compare them.
add_executable(startup_empty ${CMAKE_CURRENT_LIST_DIR}/startup_empty.cpp)
target_link_libraries(startup_empty PRIVATE Qt6::Widgets)
set_target_properties(startup_empty PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_executable(startup_text ${CMAKE_CURRENT_LIST_DIR}/startup_text.cpp)
target_link_libraries(startup_text PRIVATE Qt6::Widgets)
set_target_properties(startup_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_executable(startup_korvane ${CMAKE_CURRENT_LIST_DIR}/startup_korvane.cpp)
target_link_libraries(startup_korvane PRIVATE korvane_table)
# As the program: the web pane, the sound and the connection probe are the
# modules beside the program.
target_compile_definitions(startup_korvane PRIVATE KORVANE_BIN_DIR="${KORVANE_BIN_DIR}")
add_dependencies(startup_korvane korvane_modules)
set_target_properties(startup_korvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
