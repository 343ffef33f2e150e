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

# Eight source files to a compile unit: a file spends most of its compile on
# the headers of Qt, gtest and ours, which a unit then reads once. It also
# means a name a source file keeps to itself (an anonymous namespace, a static
# function) must be its own within its library: shared helpers go in a header.
option(ENDO_UNITY_BUILD "Compile eight source files to a unit" ON)
function(_endo_unity target)
  if(ENDO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

function(endo_library name)
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  _endo_unity(${name})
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

# The layers, lowest first: platform/ (vb, sql, ui, reports), server, the
# hospital suite's components, core, the subsystems in the README's layout
# order (a subsystem's rules and forms alike), app. A library includes and
# links only what stands at or below its own layer, so a subsystem never
# reaches one listed after it (requests including clinical fails). A
# NO_WIDGETS library also includes nothing of a library with widgets (no
# forms/ folder; from platform/ui only a header with no source of its own
# that needs no widget, such as the entry grid's model) and no header of Qt
# Widgets or Qt Print Support.
# endo_check_layers() reads the #include lines of every library under src/ at
# configure time and fails the configure step on a breach.
function(_endo_layer_names out)
  set(${out} platform server components core lookup results requests receivables billing clinical/chart
             clinical/ordering clinical/results clinical/screen app PARENT_SCOPE)
endfunction()

# A folder or header path's layer, as its index in _endo_layer_names: the
# longest layer name that is the path or a folder above it.
function(_endo_layer_of path out)
  _endo_layer_names(names)
  set(n -1)
  set(best 0)
  set(i 0)
  foreach(name IN LISTS names)
    string(LENGTH "${name}" length)
    if(length GREATER best AND (path STREQUAL name OR path MATCHES "^${name}/"))
      set(n ${i})
      set(best ${length})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(n EQUAL -1)
    message(FATAL_ERROR "src/${path} stands in no layer: add its folder to _endo_layer_names in the README's layout order")
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The static libraries defined in dir and below whose folder is under src/.
function(_endo_collect_src_libraries dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(folder ${t} SOURCE_DIR)
    if(type STREQUAL "STATIC_LIBRARY" AND folder MATCHES "^${PROJECT_SOURCE_DIR}/src/")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _endo_collect_src_libraries(${sub} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The library folder (under src/) holding a header: the longest that contains it.
function(_endo_owner_folder header folders out)
  get_filename_component(dir ${header} DIRECTORY)
  set(owner "")
  string(LENGTH "${owner}" owner_length)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    if(length GREATER owner_length AND (dir STREQUAL folder OR dir MATCHES "^${folder}/"))
      set(owner ${folder})
      set(owner_length ${length})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# The header of ours an include line names, in quotes or in angle brackets
# alike (both find it on the include path): "clinical/screen/frmfinal.h" for
# either form; empty for any other line.
function(_endo_project_include line src out)
  set(header "")
  if(line MATCHES "^#include[ \t]*[\"<](([^/\"<>]+)/[^\"<>]*)[\">]")
    set(found ${CMAKE_MATCH_1})
    if(IS_DIRECTORY ${src}/${CMAKE_MATCH_2})
      set(header ${found})
    endif()
  endif()
  set(${out} "${header}" PARENT_SCOPE)
endfunction()

function(endo_check_layers)
  _endo_layer_names(layer_names)
  set(src ${PROJECT_SOURCE_DIR}/src)
  get_property(no_widgets GLOBAL PROPERTY ENDO_NO_WIDGET_TARGETS)
  set(libraries "")
  _endo_collect_src_libraries(${PROJECT_SOURCE_DIR} libraries)

  set(folders "")
  set(widget_folders "")
  foreach(t IN LISTS libraries)
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${src} ${dir})
    set(library_of_${folder} ${t})
    _endo_layer_of(${folder} layer_${t})
    list(APPEND folders ${folder})
    if(NOT t IN_LIST no_widgets)
      list(APPEND widget_folders ${folder})
    endif()
  endforeach()

  # Qt's widget headers, by the names its module folders hold.
  set(qt_widget_headers "")
  foreach(module Widgets PrintSupport)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(d IN LISTS dirs)
      if(d MATCHES "/Qt${module}$")
        file(GLOB names RELATIVE ${d} ${d}/*)
        list(APPEND qt_widget_headers ${names})
      endif()
    endforeach()
  endforeach()

  # The headers of platform's widget libraries that need widgets: a header with
  # a source of its own, one that includes a Qt widget header, and one that
  # includes such a header or a forms/ header.
  set(widget_headers "")
  set(pending "")
  foreach(folder IN LISTS widget_folders)
    if(NOT layer_${library_of_${folder}} EQUAL 0)
      continue()
    endif()
    file(GLOB headers RELATIVE ${src} ${src}/${folder}/*.h)
    foreach(h IN LISTS headers)
      string(REGEX REPLACE "\\.h$" ".cpp" source ${h})
      set(needs_widgets FALSE)
      if(EXISTS ${src}/${source})
        set(needs_widgets TRUE)
      endif()
      set(deps_${h} "")
      file(STRINGS ${src}/${h} lines REGEX "^#include [\"<]")
      foreach(line IN LISTS lines)
        _endo_project_include("${line}" ${src} included)
        if(included)
          list(APPEND deps_${h} ${included})
        elseif(line MATCHES "^#include <([^>]+)>")
          set(included ${CMAKE_MATCH_1})
          if(included MATCHES "^(QtWidgets|QtPrintSupport)/" OR included IN_LIST qt_widget_headers)
            set(needs_widgets TRUE)
          endif()
        endif()
      endforeach()
      if(needs_widgets)
        list(APPEND widget_headers ${h})
      else()
        list(APPEND pending ${h})
      endif()
    endforeach()
  endforeach()
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(h IN LISTS pending)
      foreach(dep IN LISTS deps_${h})
        _endo_owner_folder(${dep} "${folders}" owner)
        if(dep IN_LIST widget_headers OR (owner IN_LIST widget_folders AND NOT layer_${library_of_${owner}} EQUAL 0))
          list(APPEND widget_headers ${h})
          list(REMOVE_ITEM pending ${h})
          set(changed TRUE)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()

  set(breaches "")
  foreach(t IN LISTS libraries)
    set(layer ${layer_${t}})
    list(GET layer_names ${layer} layer_name)

    get_target_property(links ${t} LINK_LIBRARIES)
    foreach(dep IN LISTS links)
      if(dep IN_LIST libraries AND layer_${dep} GREATER layer)
        list(GET layer_names ${layer_${dep}} dep_layer)
        list(APPEND breaches "${t} (${layer_name}) links ${dep} (${dep_layer})")
      endif()
    endforeach()

    # Its sources, and the headers in the folders they are in.
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(files "")
    set(dirs ${dir})
    foreach(f IN LISTS sources)
      get_filename_component(f ${f} ABSOLUTE BASE_DIR ${dir})
      if(f MATCHES "^${src}/")
        list(APPEND files ${f})
        get_filename_component(d ${f} DIRECTORY)
        list(APPEND dirs ${d})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    foreach(d IN LISTS dirs)
      file(GLOB headers ${d}/*.h)
      list(APPEND files ${headers})
    endforeach()
    list(REMOVE_DUPLICATES files)

    set(rules_only FALSE)
    if(t IN_LIST no_widgets)
      set(rules_only TRUE)
    endif()
    foreach(f IN LISTS files)
      file(STRINGS ${f} lines REGEX "^#include [\"<]")
      file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${f})
      foreach(line IN LISTS lines)
        _endo_project_include("${line}" ${src} header)
        if(header)
          _endo_layer_of(${header} header_layer)
          if(header_layer GREATER layer)
            list(GET layer_names ${header_layer} header_layer_name)
            list(APPEND breaches "${shown} (${t}, ${layer_name}) includes ${header} (${header_layer_name})")
          elseif(rules_only)
            _endo_owner_folder(${header} "${folders}" owner)
            if(owner IN_LIST widget_folders AND (header IN_LIST widget_headers OR NOT layer_${library_of_${owner}} EQUAL 0))
              list(APPEND breaches "${shown} (${t}, NO_WIDGETS) includes \"${header}\" of ${library_of_${owner}}, which has widgets")
            endif()
          endif()
        elseif(rules_only AND line MATCHES "^#include <([^>]+)>")
          set(header ${CMAKE_MATCH_1})
          if(header MATCHES "^(QtWidgets|QtPrintSupport)/" OR header IN_LIST qt_widget_headers)
            list(APPEND breaches "${shown} (${t}, NO_WIDGETS) includes <${header}> of Qt's widgets")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(breaches)
    list(JOIN breaches "\n  " text)
    message(FATAL_ERROR "A library reaches above its layer or, without widgets, into widgets (layers, lowest first: "
                        "${layer_names}):\n  ${text}")
  endif()
endfunction()

# A GoogleTest suite: one executable, one CTest entry, run offscreen on a
# screen of the department's size (tests/support/testmain.cpp says why).
function(endo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} endo_testsupport GTest::gtest)
  target_precompile_headers(${name} REUSE_FROM endo_testsupport)
  # Shared test helpers live in tests/support (see _endo_unity). In a unit of
  # eight every test file is an included one, and GCC takes a test of a fixture
  # in the file's anonymous namespace for a header's type reaching into it.
  _endo_unity(${name})
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  # Tests declare no QObject of their own: no meta-object pass for them.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  # The compiler may record source paths relative to the build folder (ccache's
  # base directory does): run there, so fixtures found beside __FILE__ resolve.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen-1366x768.json;ENDO_REPORTS_DIR=${PROJECT_SOURCE_DIR}/reports")
endfunction()
