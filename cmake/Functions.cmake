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

# rr_add_test(<name> SOURCES <files...> [LIBS <libs...>] [DEPENDS <targets...>])
# A GoogleTest program registered with CTest, one test per case.
function(rr_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/fblock")
endfunction()
