# The Python interpreter of the module and of the pytest suites: Debian's /usr/bin/python3,
# which Debian's pybind11 and python3-pytest serve, unless Python_EXECUTABLE names another.
if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python_EXECUTABLE /usr/bin/python3)
endif()

# decreal_add_pytest(NAME DIRECTORY [ENVIRONMENT VAR=VALUE ...]): a test that runs pytest on
# the suite in DIRECTORY with the interpreter, or a message when it has no pytest.
function(decreal_add_pytest name directory)
  cmake_parse_arguments(T "" "" "ENVIRONMENT" ${ARGN})
  find_package(Python 3.8 COMPONENTS Interpreter)
  if(Python_Interpreter_FOUND)
    execute_process(COMMAND ${Python_EXECUTABLE} -c "import pytest" RESULT_VARIABLE _decreal_no_pytest OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT Python_Interpreter_FOUND OR _decreal_no_pytest)
    message(STATUS "${name}: no pytest for ${Python_EXECUTABLE} (Debian: python3-pytest); the test is left out")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${Python_EXECUTABLE} -m pytest -q -p no:cacheprovider ${directory})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;${T_ENVIRONMENT}" TIMEOUT 900)
endfunction()
