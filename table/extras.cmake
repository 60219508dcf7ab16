# The settings persistence, the help pane, the about and notes windows and
# the small commands of the button bar, in a library of their own that the
# main window links.
add_library(korvane_table_extras STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_io.h ${CMAKE_CURRENT_LIST_DIR}/settings_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_pane.h ${CMAKE_CURRENT_LIST_DIR}/help_pane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_window.h ${CMAKE_CURRENT_LIST_DIR}/about_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notes_window.h ${CMAKE_CURRENT_LIST_DIR}/notes_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands.h ${CMAKE_CURRENT_LIST_DIR}/commands.cpp)
set_target_properties(korvane_table_extras PROPERTIES AUTOMOC ON)
target_include_directories(korvane_table_extras PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(korvane_table_extras PUBLIC
  korvane_game korvane_platform korvane_controls korvane_resources Qt6::Widgets)
