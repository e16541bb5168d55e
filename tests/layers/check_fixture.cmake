# Runs the layer check over FIXTURE: it must fail and print exactly EXPECTED.
execute_process(COMMAND ${PYTHON} ${CHECK} ${FIXTURE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "check-layers gave ${status} over the fixture, not 1:\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "check-layers over the fixture printed\n${out}\nnot\n${expected}")
endif()
