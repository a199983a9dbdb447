# Runs qelrun on one script and compares its stdout with the .out file beside the script. A
# script with a .err file must fail: exit status 1 and that text on stderr.
#   cmake -DQELRUN=path -DSCRIPT=name.qel [-DARGS=a|b|c] -P RunQelScript.cmake
string(REPLACE "|" ";" arguments "${ARGS}")
get_filename_component(name "${SCRIPT}" NAME_WE)
execute_process(COMMAND "${QELRUN}" ${arguments} "${SCRIPT}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(READ "${name}.out" expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "stdout of ${SCRIPT}:\n${out}\nexpected:\n${expected}\nstderr:\n${err}")
endif()
if(EXISTS "${name}.err")
  file(READ "${name}.err" expectedError)
  if(NOT status EQUAL 1 OR NOT err STREQUAL expectedError)
    message(FATAL_ERROR "${SCRIPT} ended with ${status} and stderr:\n${err}\nexpected 1 and:\n${expectedError}")
  endif()
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with ${status}:\n${err}")
endif()
