# Run at build time (cmake -P) after a Qt Test executable is linked: lists its test functions and
# their data rows (`EXECUTABLE -datatags`) and writes a CTest file that adds one test per data row,
# named NAME.function:row and run as `EXECUTABLE function:row` (a function without data rows is
# one test, NAME.function). So CTest can run the rows of one long program side by side; Qt Test
# still runs initTestCase and cleanupTestCase around each of them.
# Variables: EXECUTABLE, NAME, OUTPUT, TIMEOUT, COST.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
# Qt Test ends a -datatags run with exit(), past the destructors of the test object: the temporary
# folders its members made would stay. They go into a folder of this run's own, removed after it.
set(scratch "${OUTPUT}.tmp")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
set(ENV{TMPDIR} "${scratch}")
execute_process(COMMAND "${EXECUTABLE}" -datatags
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
file(REMOVE_RECURSE "${scratch}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME} -datatags failed (${result}):\n${listing}${errors}")
endif()

# Each line: the test class, the function and, for a data row, the row's name (which may hold spaces).
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^[A-Za-z_][A-Za-z0-9_]* ([A-Za-z_][A-Za-z0-9_]*)( (.+))?$")
    set(selection "${CMAKE_MATCH_1}")
    if(NOT CMAKE_MATCH_3 STREQUAL "")
      string(APPEND selection ":${CMAKE_MATCH_3}")
    endif()
    string(APPEND content "add_test([==[${NAME}.${selection}]==] [==[${EXECUTABLE}]==] [==[${selection}]==])\n"
           "set_tests_properties([==[${NAME}.${selection}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${COST})\n")
  else()
    message(FATAL_ERROR "${NAME} -datatags printed an unexpected line: ${line}")
  endif()
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${NAME} has no test functions")
endif()
file(WRITE "${OUTPUT}" "${content}")
