# Run after a test program is built (cmake -P, from rr_add_test): lists its
# GoogleTest cases and writes CTEST_FILE, which registers them with CTest in
# groups, each group one process.
#
# A process starts the embedded database engine once for all its cases, so a
# group saves that start for every case but the first; each case still gets
# its own database file. A suite of up to GROUP_SIZE cases is one CTest test
# named after the suite; a larger one is split into ceil(n / GROUP_SIZE)
# parts named <suite>#<i>of<n>, the cases dealt out in turn so that slow
# neighbours (the rows of one table) spread over the parts. GROUP_SIZE 1
# registers every case on its own, named <suite>.<case> as GoogleTest names
# it. A failing case is named in the group's output (ctest
# --output-on-failure); a case that crashes ends its group, and the output's
# last "[ RUN      ]" line names it.
#
# Variables: TEST_EXECUTABLE, CTEST_FILE, GROUP_SIZE, WORKING_DIR,
# DISCOVERY_TIMEOUT (seconds), TEST_ENVIRONMENT (a list of NAME=VALUE).
cmake_minimum_required(VERSION 3.25)

foreach(var TEST_EXECUTABLE CTEST_FILE GROUP_SIZE WORKING_DIR DISCOVERY_TIMEOUT)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "AddTestGroups.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT GROUP_SIZE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "AddTestGroups.cmake: GROUP_SIZE must be a positive whole number, not '${GROUP_SIZE}'")
endif()

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT ${DISCOVERY_TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

# The listing: "Suite." lines, each followed by "  Case" lines; a value- or
# type-parameterised one ends in "  # GetParam() = ..." (any text, dropped
# here with the characters that would upset a CMake list).
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX REPLACE "[][;\\\\]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  +([^ ]+) *$")
    if(suite STREQUAL "")
      message(FATAL_ERROR "Unexpected line in the test listing of ${TEST_EXECUTABLE}: '${line}'")
    endif()
    list(APPEND "cases_${suite}" "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ ]+)\\. *$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("cases_${suite}" "")
  endif()
  # Anything else ("Running main() from ...", blank lines) is not a test.
endforeach()

# A CMake bracket argument: test names and filters hold '/' and '#'.
function(rr_bracket out text)
  set(eq "=")
  while(text MATCHES "\\]${eq}\\]")
    string(APPEND eq "=")
  endwhile()
  set(${out} "[${eq}[${text}]${eq}]" PARENT_SCOPE)
endfunction()

# ENVIRONMENT takes its list as one argument.
set(env_args "")
if(NOT "${TEST_ENVIRONMENT}" STREQUAL "")
  rr_bracket(env_args "${TEST_ENVIRONMENT}")
endif()
rr_bracket(exe "${TEST_EXECUTABLE}")
rr_bracket(dir "${WORKING_DIR}")

set(script "")
set(registered 0)
macro(rr_register name filter)
  rr_bracket(qname "${name}")
  rr_bracket(qfilter "--gtest_filter=${filter}")
  # No COST: with no timings from an earlier run, CTest starts the tests in
  # the order of the programs, the few long cases of host_tests before the
  # report groups, whose last ones are short.
  string(APPEND script "add_test(${qname} ${exe} ${qfilter})\n")
  string(APPEND script "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${dir}")
  if(NOT env_args STREQUAL "")
    string(APPEND script " ENVIRONMENT ${env_args}")
  endif()
  if(GROUP_SIZE EQUAL 1)
    # One case a process: a skipped case shows as skipped. A group shows as
    # passed when its cases pass or skip (its output lists the skipped), since
    # CTest would call the whole group skipped, failures and all.
    string(APPEND script " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND script ")\n")
  math(EXPR registered "${registered} + 1")
endmacro()

foreach(suite IN LISTS suites)
  set(cases ${cases_${suite}})
  list(LENGTH cases n)
  if(n EQUAL 0)
    continue()
  endif()
  if(GROUP_SIZE EQUAL 1)
    foreach(case IN LISTS cases)
      rr_register("${suite}.${case}" "${suite}.${case}")
    endforeach()
  elseif(n LESS_EQUAL GROUP_SIZE)
    rr_register("${suite}" "${suite}.*")
  else()
    math(EXPR parts "(${n} + ${GROUP_SIZE} - 1) / ${GROUP_SIZE}")
    math(EXPR last "${parts} - 1")
    foreach(part RANGE ${last})
      set(filter "")
      foreach(i RANGE ${part} ${n} ${parts})
        if(i LESS n)
          list(GET cases ${i} case)
          if(filter STREQUAL "")
            set(filter "${suite}.${case}")
          else()
            string(APPEND filter ":${suite}.${case}")
          endif()
        endif()
      endforeach()
      math(EXPR number "${part} + 1")
      rr_register("${suite}#${number}of${parts}" "${filter}")
    endforeach()
  endif()
endforeach()

if(registered EQUAL 0)
  message(FATAL_ERROR "No tests found in ${TEST_EXECUTABLE}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
