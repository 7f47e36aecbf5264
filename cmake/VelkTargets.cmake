# Qt and standard headers that most of our files include: with VELKUDF_PRECOMPILE_HEADERS they
# are parsed once per target instead of once per file, which takes about a third off a clean
# build. Building with the option off checks that every file includes what it uses.
set(VELK_COMMON_HEADERS
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QList> <QMap> <QRegularExpression> <QSet> <QString> <QStringList>
  <algorithm> <array> <functional> <memory> <optional> <variant> <vector>)

# Precompiles the common headers, and any headers given, for `target`.
function(velk_precompile_headers target)
  if(VELKUDF_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${VELK_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()

# Settings shared by every target of our own code.
function(velk_apply_project_settings target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VELKUDF_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds a library built from every source file below `dir` (globbed, so that a new file
# in a folder needs no edit here). A folder without sources yet gives an interface library.
function(velk_add_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
  # A sub-folder with a CMakeLists.txt of its own builds its own target.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  foreach(list_file ${own_lists})
    get_filename_component(sub "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
    list(FILTER headers EXCLUDE REGEX "^${sub}/")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.qrc$")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
    velk_apply_project_settings(${target})
    velk_precompile_headers(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
  endif()
endfunction()

# Links public dependencies, whichever kind of library velk_add_library made.
function(velk_link target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per test folder: every *Test.cpp below `dir` (not recursing
# into sub-folders, which get their own executable).
function(velk_add_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*Test.cpp" "${dir}/*Tests.cpp")
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" name "tests_${rel}")
  file(GLOB helpers CONFIGURE_DEPENDS "${dir}/*Support.cpp" "${dir}/*Support.h")
  add_executable(${name} ${sources} ${helpers})
  velk_apply_project_settings(${name})
  velk_precompile_headers(${name} <gtest/gtest.h>)
  target_link_libraries(${name} PRIVATE velkudf_test_support GTest::gtest GTest::gmock)
  # A folder with its own main.cpp (a Gui or WebEngine application) replaces the default one.
  if(EXISTS "${dir}/main.cpp")
    target_sources(${name} PRIVATE "${dir}/main.cpp")
  elseif(rel MATCHES "^kit/(ui|suite/views)(/|$)")
    # The kit's views (and the suite's): a QApplication main and the screenshot helpers, linked to the UI library.
    target_link_libraries(${name} PRIVATE velkudf_ui_test_main)
  else()
    target_link_libraries(${name} PRIVATE velkudf_test_main)
  endif()
  # Folders named in VELK_SESSION_BUS_TEST_FOLDERS run each test on a private session bus
  # of its own, so that they need no desktop session and never touch the user's.
  if(dir IN_LIST VELK_SESSION_BUS_TEST_FOLDERS)
    find_program(VELK_DBUS_RUN_SESSION dbus-run-session REQUIRED)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${VELK_DBUS_RUN_SESSION};--")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
