# Writes the dynamic list of the symbols the game executable exports: every symbol the
# desktop module uses or defines itself (inline functions, typeinfo, static members the
# executable also has must resolve to one copy). Exporting all of the executable's
# symbols instead made each library symbol look-up at start-up search 14,000 of them.
# Run as: cmake -DNM=<nm> -DMODULE=<module.so> -DOUTPUT=<list> -P ModuleExports.cmake
execute_process(COMMAND ${NM} -D --format=posix ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
string(REPLACE "\n" ";" rows "${table}")
set(names "")
foreach(row IN LISTS rows)
  if(row MATCHES "^([^ @]+)")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(content "{\n")
foreach(name IN LISTS names)
  string(APPEND content "  \"${name}\";\n")
endforeach()
string(APPEND content "};\n")
# Unchanged content keeps the file's time, so a module rebuilt with the same symbols
# does not relink the executable.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${content}" @ONLY)
