# Runs DECHOST.COM with DECREAL.EXE in DOSBox, headless and bounded by a timeout, and compares
# the results it wrote with the expected ones.
#   DOSBOX PROGRAM HOST MAP  the emulator, DECREAL.EXE, DECHOST.COM, DECREAL.EXE's linker map
#   REQUESTS                 the request file; with EXPECTED empty, a file of
#                            "request -> result" lines ("#" comments, "-" for no result), split
#                            here
#   EXPECTED                 the expected results
#   WORK                     a directory of its own (DOSBox's drive C:)
#   STACK_REPORT             optional: measure the stack and write the deepest per row there
#   EXPECT_LOG               optional: what DECHOST must say (its failure message); then the
#                            results written before the failure are compared
#   WITHOUT_PROGRAM          optional: run DECHOST where DECREAL.EXE is missing
#   TIMEOUT                  seconds (default 600)
if(NOT TIMEOUT)
  set(TIMEOUT 600)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${HOST} DESTINATION ${WORK})
if(NOT WITHOUT_PROGRAM)
  file(COPY ${PROGRAM} DESTINATION ${WORK})
endif()

if(EXPECTED)
  file(COPY_FILE ${REQUESTS} ${WORK}/REQ.TXT)
  file(READ ${EXPECTED} expected)
else()
  file(STRINGS ${REQUESTS} lines)
  set(requests "")
  set(expected "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^(.*) -> (.*)$")
      message(FATAL_ERROR "${REQUESTS}: no ' -> ' in: ${line}")
    endif()
    string(APPEND requests "${CMAKE_MATCH_1}\r\n")
    if(NOT CMAKE_MATCH_2 STREQUAL "-")  # "-": no result line (DECHOST stops there)
      string(APPEND expected "${CMAKE_MATCH_2}\n")
    endif()
  endforeach()
  file(WRITE ${WORK}/REQ.TXT "${requests}")
endif()

set(command "DECHOST REQ.TXT RES.TXT")
if(STACK_REPORT)
  # The pattern goes from the end of the library's static data up to its stack pointer.
  file(STRINGS ${MAP} data_end REGEX "^ +0x[0-9a-f]+ +data_end = ")
  if(NOT data_end MATCHES "0x0*([0-9a-f]+)")
    message(FATAL_ERROR "${MAP}: no data_end")
  endif()
  string(APPEND command " ${CMAKE_MATCH_1} STACK.TXT")
endif()
file(WRITE ${WORK}/dosbox.conf "[sdl]\nfullscreen=false\n[cpu]\ncore=auto\ncycles=max\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[dos]\nems=false\n")
string(TIMESTAMP started "%s%f")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${DOSBOX} -conf ${WORK}/dosbox.conf -c "mount c ${WORK}" -c "c:" -c "${command} > LOG.TXT" -c "exit"
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_FILE ${WORK}/dosbox.out
  ERROR_FILE ${WORK}/dosbox.err
  TIMEOUT ${TIMEOUT})
string(TIMESTAMP finished "%s%f")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dosbox did not finish (${status}); see ${WORK}")
endif()
set(log "")
if(EXISTS ${WORK}/LOG.TXT)
  file(READ ${WORK}/LOG.TXT log)
endif()
if(EXPECT_LOG)
  string(STRIP "${log}" log)
  if(NOT log STREQUAL EXPECT_LOG)
    message(FATAL_ERROR "DECHOST said \"${log}\", not \"${EXPECT_LOG}\"")
  endif()
elseif(NOT log STREQUAL "")
  message(FATAL_ERROR "DECHOST: ${log}")
endif()
if(WITHOUT_PROGRAM)
  set(expected "")  # no request is made
endif()
if(NOT EXISTS ${WORK}/RES.TXT)
  message(FATAL_ERROR "DECHOST wrote no results; see ${WORK}")
endif()
file(READ ${WORK}/RES.TXT results)
# Compared line by line, whatever the line ends.
string(REPLACE "\r" "" results "${results}")
string(REPLACE "\r" "" expected "${expected}")

string(REGEX MATCHALL "\n" newlines "${expected}")
list(LENGTH newlines count)
math(EXPR micros "${finished} - ${started}")
math(EXPR rate "${count} * 1000000 / (${micros} + 1)")
message(STATUS "${count} requests in DOSBox in ${micros} us: ${rate} requests/s, the start of DOSBox included")

if(NOT results STREQUAL expected)
  string(REPLACE "\n" ";" got "${results}")
  string(REPLACE "\n" ";" want "${expected}")
  list(LENGTH got got_count)
  set(k 0)
  foreach(line IN LISTS want)
    if(k GREATER_EQUAL got_count)
      message(FATAL_ERROR "results end after ${k} lines; the next should be: ${line}")
    endif()
    list(GET got ${k} mine)
    if(NOT mine STREQUAL line)
      message(FATAL_ERROR "result ${k} (from 0) differs:\n  DOSBox: ${mine}\n  native: ${line}")
    endif()
    math(EXPR k "${k} + 1")
  endforeach()
  message(FATAL_ERROR "DOSBox wrote more results than expected")
endif()

if(STACK_REPORT)
  include(${CMAKE_CURRENT_LIST_DIR}/stack_report.cmake)
  decreal_stack_report(${WORK}/REQ.TXT ${WORK}/STACK.TXT ${STACK_REPORT})
endif()
