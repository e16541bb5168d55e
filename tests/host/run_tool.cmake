# Runs the tool once: -DTOOL=path -DARGS=a;b;c -DSTATUS=n -DEXPECT=text (a literal part of the
# output, standard output and standard error together).
execute_process(COMMAND ${TOOL} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "output lacks: ${EXPECT}\noutput:\n${out}${err}")
endif()
