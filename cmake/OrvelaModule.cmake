# Helpers that turn a source folder into a library and a test folder into one test program.

# orvela_module(NAME [DEPS target...])
# Builds every .cpp/.h in the calling folder into the static library NAME.
function(orvela_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orvela_tests(MODULE [DISPLAY [FOCUS] [WINDOW_MANAGER]] [DEPS target...])
# Builds every .cpp in the calling folder, with the shared test main, into test_MODULE and registers
# each of its tests with CTest. DISPLAY tests run on the X display that test.sh provides; the others
# run on the offscreen platform. FOCUS tests activate windows or read the keyboard focus, which the one
# display gives to a single window at a time: they run one after another, beside every other test.
# With WINDOW_MANAGER, the suites named *WithWindowManager run together as one more test, on a display of
# their own with a window manager (tools/with-window-manager.sh).
function(orvela_tests module)
  cmake_parse_arguments(ARG "DISPLAY;FOCUS;WINDOW_MANAGER" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target test_${module})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE orvela_testmain ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE
    ORVELA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ORVELA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(ARG_DISPLAY)
    set(env "ORVELA_TEST_DISPLAY=1")
  else()
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(lock "")
  if(ARG_FOCUS)
    set(lock RESOURCE_LOCK display-focus)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "-*WithWindowManager.*"
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 ${lock})
  if(ARG_WINDOW_MANAGER)
    add_test(NAME ${target}_WithWindowManager
      COMMAND ${PROJECT_SOURCE_DIR}/tools/with-window-manager.sh $<TARGET_FILE:${target}>
              --gtest_filter=*WithWindowManager.*)
    set_tests_properties(${target}_WithWindowManager PROPERTIES TIMEOUT 600)
  endif()
endfunction()
