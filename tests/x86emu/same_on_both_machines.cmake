# cmake -DTOOL=decreal "-DARGS=call;..." [-DPROGRAM=DECREAL.EXE] -P same_on_both_machines.cmake
# Runs the request on the simulated machine and on the emulated one (there, with PROGRAM, to that
# DOS program file in place of the native library); their output, error text and exit status must
# agree.
set(extra_sim "")
set(extra_x86emu "")
if(DEFINED PROGRAM)
  set(extra_x86emu --program ${PROGRAM})
endif()
foreach(machine sim x86emu)
  execute_process(COMMAND ${TOOL} ${ARGS} --machine ${machine} ${extra_${machine}}
                  RESULT_VARIABLE status_${machine} OUTPUT_VARIABLE out_${machine} ERROR_VARIABLE err_${machine})
endforeach()
# A DOS program's JSON report also counts the instructions the request ran inside it: present
# there, and the only difference allowed.
list(FIND ARGS "--json" json_at)
if(DEFINED PROGRAM AND NOT json_at EQUAL -1 AND status_x86emu EQUAL 0)
  if(NOT out_x86emu MATCHES ", \"instructions\": [1-9][0-9]*}")
    message(FATAL_ERROR "no instruction count in the program's report:\n${out_x86emu}")
  endif()
endif()
string(REGEX REPLACE ", \"instructions\": [0-9]+}" "}" out_x86emu "${out_x86emu}")
if(NOT status_sim STREQUAL status_x86emu)
  message(FATAL_ERROR "exit status ${status_sim} on sim, ${status_x86emu} on x86emu: ${err_x86emu}")
endif()
if(NOT out_sim STREQUAL out_x86emu)
  message(FATAL_ERROR "sim:\n${out_sim}\nx86emu:\n${out_x86emu}")
endif()
if(NOT err_sim STREQUAL err_x86emu)
  message(FATAL_ERROR "errors differ:\nsim: ${err_sim}\nx86emu: ${err_x86emu}")
endif()
if(out_sim STREQUAL "" AND err_sim STREQUAL "")
  message(FATAL_ERROR "the tool said nothing")
endif()
