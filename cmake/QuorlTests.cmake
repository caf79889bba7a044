# How test programs are registered with ctest, and the precompiled headers of test builds.

# quorl_add_gtests(TARGET)
#
# Registers a GoogleTest program with ctest. By default the program runs whole, split into
# QUORL_TEST_SHARDS shards by GoogleTest's own sharding, so ctest starts a few processes per
# program rather than one per test: starting a process (loading the program, a Qt start-up)
# had become most of the suite's CPU time. GTEST_BRIEF keeps the output of a failing shard to its
# failures. -DQUORL_TEST_EACH=ON registers every test on its own instead, for `ctest -R Name`.
set(QUORL_TEST_SHARDS 4 CACHE STRING "Shards each test program is run in")
option(QUORL_TEST_EACH "Register each GoogleTest test as a ctest test of its own" OFF)
function(quorl_add_gtests target)
  if(QUORL_TEST_EACH)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  math(EXPR last "${QUORL_TEST_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    add_test(NAME ${target}/${number}of${QUORL_TEST_SHARDS} COMMAND ${target})
    set_tests_properties(${target}/${number}of${QUORL_TEST_SHARDS} PROPERTIES
      TIMEOUT 900
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_BRIEF=1;GTEST_TOTAL_SHARDS=${QUORL_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# Precompiled headers (-DQUORL_PCH=ON, which tools/test.sh sets): the standard library, Qt's
# widget headers and GoogleTest are parsed once into a holder target per kind of target, and
# every target of that kind reuses the holder's header. Off by default, since the compiler
# cache of developers' builds cannot cache compilations that use one.
option(QUORL_PCH "Precompile the heavy outside headers" OFF)
set(quorl_pch_std <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstring>
    <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view>
    <thread> <unordered_map> <utility> <vector>)
set(quorl_pch_qt <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox>
    <QFont> <QFontMetrics> <QGridLayout> <QHBoxLayout> <QHeaderView> <QImage> <QLabel>
    <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPushButton> <QString> <QTableWidget>
    <QTimer> <QVBoxLayout> <QWidget>)
set(quorl_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# Makes the holder targets; called once, after the outside packages are found.
function(quorl_make_pch_holders)
  if(NOT QUORL_PCH)
    return()
  endif()
  set(dir ${PROJECT_BINARY_DIR}/pch)
  file(WRITE ${dir}/holder.cpp "// Compiled only to make the precompiled header.\n")
  file(WRITE ${dir}/holder_main.cpp "int main() { return 0; }\n")
  # Libraries are compiled position-independent for a shared library, programs for an
  # executable: a precompiled header serves only code compiled the same way.
  add_library(q_pch_core STATIC ${dir}/holder.cpp)
  target_precompile_headers(q_pch_core PRIVATE ${quorl_pch_std})
  add_library(q_pch_qt STATIC ${dir}/holder.cpp)
  target_link_libraries(q_pch_qt PRIVATE Qt6::Widgets)
  target_precompile_headers(q_pch_qt PRIVATE ${quorl_pch_std} ${quorl_pch_qt})
  if(QUORL_BUILD_TESTS)
    add_executable(q_pch_test ${dir}/holder_main.cpp)
    target_link_libraries(q_pch_test PRIVATE GTest::gmock)
    target_precompile_headers(q_pch_test PRIVATE ${quorl_pch_std} ${quorl_pch_test})
    add_executable(q_pch_qt_test ${dir}/holder_main.cpp)
    target_link_libraries(q_pch_qt_test PRIVATE Qt6::Widgets GTest::gmock)
    target_precompile_headers(q_pch_qt_test PRIVATE ${quorl_pch_std} ${quorl_pch_qt} ${quorl_pch_test})
  endif()
endfunction()

# quorl_precompile(TARGET KIND): KIND is core, qt, test or qt_test.
function(quorl_precompile target kind)
  if(QUORL_PCH)
    target_precompile_headers(${target} REUSE_FROM q_pch_${kind})
  endif()
endfunction()
