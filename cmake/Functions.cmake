# rr_add_plugin(<Deliverable> SOURCES <files...> [LIBS <libs...>] [TEST_ONLY])
# One report unit becomes <Deliverable>.so in build/plugins; the frame's
# registration unit is linked in statically. A TEST_ONLY plug-in goes to
# build/test-plugins instead (RR_TEST_PLUGIN_DIR), so the deliverables'
# folder holds the deliverables and nothing else.
function(rr_add_plugin name)
  cmake_parse_arguments(ARG "TEST_ONLY" "" "SOURCES;LIBS" ${ARGN})
  set(dir ${RR_PLUGIN_DIR})
  if(ARG_TEST_ONLY)
    set(dir ${RR_TEST_PLUGIN_DIR})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE rr_plugin_frame rr_reports_shared rr_domain rr_engine rr_data rr_rtl ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  # Every deliverable, for the test programs that load them and the
  # `deliverables` target.
  if(NOT ARG_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY RR_PLUGINS ${name})
  endif()
endfunction()

# Cases a CTest test runs in one process (see cmake/AddTestGroups.cmake): a
# process starts the embedded engine once for all of them. 1 gives every case
# a process of its own, as when looking for a case that leaves something
# behind for the next.
set(RR_TEST_GROUP_SIZE 16 CACHE STRING "GoogleTest cases per CTest test (one process); 1: one case a process")

# rr_add_test(<name> SOURCES <files...> [LIBS <libs...>] [DEPENDS <targets...>]
#             [GROUP_SIZE <n>])
# A GoogleTest program registered with CTest after each build: each suite of
# up to RR_TEST_GROUP_SIZE cases is one test, a larger suite is split into
# parts of about that many. GROUP_SIZE sets the program's own size instead:
# 1 for a program whose cases each run for minutes (a group must end within
# CTest's timeout) and share little (they start processes of their own).
function(rr_add_test name)
  cmake_parse_arguments(ARG "" "GROUP_SIZE" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  set(group_size ${RR_TEST_GROUP_SIZE})
  if(ARG_GROUP_SIZE)
    set(group_size ${ARG_GROUP_SIZE})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    RR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    RR_BINARY_DIR="${CMAKE_BINARY_DIR}"
    RR_PLUGIN_DIR="${RR_PLUGIN_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS "${tests_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>"
            -D "CTEST_FILE=${tests_file}"
            -D "GROUP_SIZE=${group_size}"
            -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "DISCOVERY_TIMEOUT=60"
            -D "TEST_ENVIRONMENT=FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/fblock"
            -P "${CMAKE_SOURCE_DIR}/cmake/AddTestGroups.cmake"
    VERBATIM)
  # A change in how the cases are grouped registers them again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/AddTestGroups.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
