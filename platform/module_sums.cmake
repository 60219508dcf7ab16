# cmake -DOUTPUT=<file> "-DMODULES=<module>;<module>;..." -P module_sums.cmake
# Writes one line per module, "<file name> <size> <SHA-256>", the way the
# program reads them (platform/run_time_module.cpp). The file is replaced in
# one rename, so a build stopped here leaves the old sums or the new ones.
if(NOT OUTPUT OR NOT MODULES)
  message(FATAL_ERROR "usage: cmake -DOUTPUT=<file> \"-DMODULES=<module>;...\" -P module_sums.cmake")
endif()
set(text "")
foreach(m IN LISTS MODULES)
  file(SIZE "${m}" size)
  file(SHA256 "${m}" sum)
  get_filename_component(name "${m}" NAME)
  string(APPEND text "${name} ${size} ${sum}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
