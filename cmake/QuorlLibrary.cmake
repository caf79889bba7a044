# quorl_library(NAME [QT] [DEPENDS targets...])
#
# Builds the static library q_NAME from every .cpp in the calling folder except tests
# (*_test.cpp) and main.cpp, and the test program NAME_tests from every *_test.cpp there.
# New files are picked up without editing any list, so parallel work rarely collides.
# Libraries without QT must not include any Qt header: they hold logic, decoders and
# file formats that test headless and fast.
function(quorl_library name)
  cmake_parse_arguments(QL "QT" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(REMOVE_ITEM sources ${tests} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  if(sources)
    add_library(q_${name} STATIC ${sources})
  else()
    add_library(q_${name} INTERFACE)
  endif()
  set(scope PUBLIC)
  if(NOT sources)
    set(scope INTERFACE)
  endif()
  target_include_directories(q_${name} ${scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(q_${name} ${scope} ${QL_DEPENDS} Threads::Threads)
  if(QL_QT)
    target_link_libraries(q_${name} ${scope} Qt6::Widgets)
    if(sources)
      set_target_properties(q_${name} PROPERTIES AUTOMOC ON)
      quorl_precompile(q_${name} qt)
    endif()
  elseif(sources)
    quorl_precompile(q_${name} core)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORL_LIBRARIES q_${name})

  if(QUORL_BUILD_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE q_${name} ${QL_TEST_DEPENDS} GTest::gmock)
    if(QL_QT)
      # Widgets need a QApplication; the support main makes one on the offscreen platform.
      target_link_libraries(${name}_tests PRIVATE q_testsupport_qt)
      set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
      quorl_precompile(${name}_tests qt_test)
    else()
      target_link_libraries(${name}_tests PRIVATE q_testsupport)
      quorl_precompile(${name}_tests test)
    endif()
    target_compile_definitions(${name}_tests PRIVATE
      QUORL_SHARED_DATA="${QUORL_SHARED_DATA}"
      QUORL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QUORL_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    quorl_add_gtests(${name}_tests)
  endif()
endfunction()

# quorl_without_dynamic_type_checks(TARGET)
#
# Code that handles objects whose classes live in another shared library (a host loading a
# library with dlopen, a library drawing the objects its host lends it) has no link-time access
# to their hidden type information, which the undefined-behaviour checker's dynamic-type
# checks (vptr) refer to. Such targets build without that one check.
function(quorl_without_dynamic_type_checks target)
  if(QUORL_SANITIZE MATCHES "undefined|vptr")
    target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
  endif()
endfunction()
