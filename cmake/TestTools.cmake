# The tools that groups of tests run, found and checked at configure time (also in CMake's
# script mode, for the checks that run before a make target builds anything).

# Sets RESULT to whether every tool a group of tests needs was found, given as pairs of the
# tool's name and the variable that holds what was found of it. A group with a tool missing is
# left out with a message saying so, or stops the configuration under TESSOVAR_REQUIRE_ALL_TESTS.
function(tessovar_tools_found result group)
  set(missing "")
  while(ARGN)
    list(POP_FRONT ARGN tool found)
    if(NOT ${found})
      list(APPEND missing ${tool})
    endif()
  endwhile()
  if(NOT missing)
    set(${result} TRUE PARENT_SCOPE)
    return()
  endif()
  list(JOIN missing ", " missing)
  if(TESSOVAR_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "${group} need ${missing}, not found (packaging/debian/build-dependencies.txt lists the packages)")
  endif()
  message(WARNING "Leaving out ${group}: ${missing} not found")
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# Looks up each program named on the PATH and appends to the list OUT the pairs of its name and
# the variable that holds what was found, as tessovar_tools_found takes them.
function(tessovar_find_tools out)
  set(pairs ${${out}})
  foreach(tool IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "TOOL_${tool}" found)
    find_program(${found} ${tool})
    list(APPEND pairs ${tool} ${found})
  endforeach()
  set(${out} ${pairs} PARENT_SCOPE)
endfunction()

# What cmake/x-session.sh runs to give a test an X display of its own: the X server, the tool
# that waits for it to accept clients, the window manager and the tool that waits for that.
set(TESSOVAR_X_SESSION_TOOLS Xvfb xdpyinfo openbox wmctrl)
