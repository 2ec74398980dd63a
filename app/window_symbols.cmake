# Writes the linker's dynamic list for the executable: every dynamic symbol of the window module,
# those it takes from the executable and those it defines itself (an inline function's or a
# template's static), so the two halves bind to one copy of each. Rewritten only when it changes,
# so an unchanged module relinks nothing.
# cmake -DNM=nm -DMODULE=quarterturn-window.so -DLIST=window_symbols.list -P window_symbols.cmake
execute_process(COMMAND "${NM}" --dynamic --format=posix "${MODULE}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list the symbols of ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(list "{\n")
foreach(line ${lines})
  string(REGEX REPLACE " .*" "" symbol "${line}")
  string(APPEND list "  \"${symbol}\";\n")
endforeach()
string(APPEND list "};\n")
set(old "")
if(EXISTS "${LIST}")
  file(READ "${LIST}" old)
endif()
if(NOT old STREQUAL list)
  file(WRITE "${LIST}" "${list}")
endif()
