# One static library per source folder. Libraries declared NO_WIDGETS hold logic
# that tests drive without a window; endo_check_no_widgets() fails the configure
# step when one of them reaches Qt Widgets through any of its dependencies.

set_property(GLOBAL PROPERTY ENDO_NO_WIDGET_TARGETS "")

# Two precompiled headers serve every library: one for logic, one for screens.
# Built once each instead of once per library; the libraries and the test
# programs reuse them, so they share their compile flags (the ones set before
# the source folders are added). Only headers of Qt and the standard library go
# in: a header of ours here would rebuild everything on each edit.
set(ENDO_PCH_LOGIC <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVariantList>
  <QtCore/QDateTime> <QtCore/QRegularExpression> <QtCore/QHash>
  <vector> <optional> <functional> <memory> <stdexcept> <string> <algorithm>)
set(ENDO_PCH_WIDGETS ${ENDO_PCH_LOGIC} <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
  <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout>
  <QtWidgets/QGroupBox> <QtWidgets/QTableWidget> <QtWidgets/QHeaderView> <QtWidgets/QComboBox>
  <QtWidgets/QCheckBox> <QtGui/QKeyEvent>)

# Creates the holders of the shared precompiled headers; call it after the
# compile options and definitions every target shares.
function(endo_shared_pch)
  set(anchor ${CMAKE_BINARY_DIR}/endo_pch_anchor.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Only here so the precompiled-header holders have a source.\n")
  endif()
  add_library(endo_pch_logic STATIC ${anchor})
  target_link_libraries(endo_pch_logic PRIVATE Qt6::Core)
  target_precompile_headers(endo_pch_logic PRIVATE ${ENDO_PCH_LOGIC})
  add_library(endo_pch_widgets STATIC ${anchor})
  target_link_libraries(endo_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(endo_pch_widgets PRIVATE ${ENDO_PCH_WIDGETS})
endfunction()

function(endo_library name)
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_NO_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY ENDO_NO_WIDGET_TARGETS ${name})
    target_precompile_headers(${name} REUSE_FROM endo_pch_logic)
  else()
    target_precompile_headers(${name} REUSE_FROM endo_pch_widgets)
  endif()
endfunction()

function(_endo_collect_links target out)
  set(seen ${${out}})
  if(NOT TARGET ${target} OR target IN_LIST seen)
    set(${out} ${seen} PARENT_SCOPE)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(plinks ${target} LINK_LIBRARIES)
    if(plinks)
      list(APPEND links ${plinks})
    endif()
  endif()
  foreach(dep IN LISTS links)
    if(dep MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(dep ${CMAKE_MATCH_1})
    endif()
    if(TARGET ${dep})
      _endo_collect_links(${dep} seen)
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(endo_check_no_widgets)
  get_property(targets GLOBAL PROPERTY ENDO_NO_WIDGET_TARGETS)
  foreach(t IN LISTS targets)
    set(all "")
    _endo_collect_links(${t} all)
    foreach(dep IN LISTS all)
      if(dep MATCHES "Widgets|PrintSupport")
        message(FATAL_ERROR "${t} must not depend on Qt Widgets, but reaches ${dep}")
      endif()
    endforeach()
  endforeach()
endfunction()

# A GoogleTest suite: one executable, one CTest entry, run offscreen.
function(endo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} endo_testsupport GTest::gtest)
  target_precompile_headers(${name} REUSE_FROM endo_testsupport)
  # The compiler may record source paths relative to the build folder (ccache's
  # base directory does): run there, so fixtures found beside __FILE__ resolve.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ENDO_REPORTS_DIR=${PROJECT_SOURCE_DIR}/reports")
endfunction()
