# cmake -DTOOL=decreal "-DARGS=call;..." -P same_on_both_machines.cmake
# Runs the request on the simulated machine and on the emulated one; their output, error text and
# exit status must agree.
foreach(machine sim x86emu)
  execute_process(COMMAND ${TOOL} ${ARGS} --machine ${machine}
                  RESULT_VARIABLE status_${machine} OUTPUT_VARIABLE out_${machine} ERROR_VARIABLE err_${machine})
endforeach()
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
