# Qt and standard headers that most of our files include: with VELKUDF_PRECOMPILE_HEADERS (off by
# default, see the top-level CMakeLists.txt) they are parsed once per target instead of once per
# file. Building with the option off checks that every file includes what it uses.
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
  # Its headers, each compiled alone (cmake/VelkHeaderCheck.cmake).
  velk_check_headers_later(${target})
endfunction()

# Adds a library built from every source file below `dir` (globbed, so that a new file
# in a folder needs no edit here). A folder without sources yet gives an interface library.
# Two libraries may share a folder: one names its files (ONLY, names relative to `dir`), the
# other leaves them out (EXCLUDE) and so takes every other file, new ones included.
function(velk_add_library target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ONLY;EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
  if(arg_ONLY)
    list(TRANSFORM arg_ONLY PREPEND "${dir}/")
    set(sources ${arg_ONLY})
    set(headers ${arg_ONLY})
    list(FILTER headers INCLUDE REGEX "\\.h$")
  endif()
  if(arg_EXCLUDE)
    list(TRANSFORM arg_EXCLUDE PREPEND "${dir}/")
    list(REMOVE_ITEM sources ${arg_EXCLUDE})
    list(REMOVE_ITEM headers ${arg_EXCLUDE})
  endif()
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
# into sub-folders, which get their own executable). The folder may hold a TestFolder.cmake that
# sets `test_links` (the libraries its tests use; by default the whole core and the kit, the kit
# alone below kit/),
# `test_application` (core, gui, widgets, webengine, isolated, studio or studioweb; see
# tests/support/main/TestMain.cpp) and `test_back_ends` (what the entry puts in the back-end
# table before the tests run: `core`, the core's own back ends, or `cli`, velkudf's modules;
# empty, the default, leaves every back end missing).
function(velk_add_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*Test.cpp" "${dir}/*Tests.cpp")
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" name "tests_${rel}")
  file(GLOB helpers CONFIGURE_DEPENDS "${dir}/*Support.cpp" "${dir}/*Support.h")
  set(test_links velkudf_core velkudf_kit)
  set(test_application core)
  if(rel MATCHES "^kit(/|$)")
    # The kit stands on its own: its tests link no document area (no web engine, no Tesseract).
    set(test_links velkudf_kit)
  endif()
  if(rel MATCHES "^kit/(ui|suite/views)(/|$)")
    # The kit's views (and the suite's): a QApplication entry with the screenshot helpers, on the UI library.
    set(test_links velkudf_kit_ui)
    set(test_application kitui)
  endif()
  set(test_back_ends "")
  # A folder may give its tests further ctest properties (e.g. a resource they take turns on).
  set(test_properties "")
  if(EXISTS "${dir}/TestFolder.cmake")
    include("${dir}/TestFolder.cmake")
  endif()
  set(test_main velkudf_test_main_${test_application})
  if(test_back_ends)
    set(test_main ${test_main}_${test_back_ends})
  endif()
  if(NOT TARGET ${test_main})
    message(FATAL_ERROR "${dir}/TestFolder.cmake: no test entry for test_application '${test_application}' with "
                        "test_back_ends '${test_back_ends}' (tests/CMakeLists.txt makes them)")
  endif()
  add_executable(${name} ${sources} ${helpers})
  velk_apply_project_settings(${name})
  velk_precompile_headers(${name} <gtest/gtest.h>)
  target_link_libraries(${name} PRIVATE ${test_links} velkudf_test_support GTest::gtest GTest::gmock)
  # A folder whose tests need a particular start (environment set before the application exists)
  # brings its own main.cpp; the others share one entry per kind of application.
  if(EXISTS "${dir}/main.cpp")
    target_sources(${name} PRIVATE "${dir}/main.cpp")
  else()
    target_link_libraries(${name} PRIVATE ${test_main})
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
    DISCOVERY_MODE ${VELKUDF_TEST_DISCOVERY}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${test_properties})
endfunction()

# Builds `input`, a text file (a script), into `target` as the constant `namespace::text` of the
# generated header `header` (a path below the generated folder, which every target includes),
# rebuilt whenever the file changes; HASH adds `namespace::sha256Base64` (cmake/VelkEmbedText.cmake).
function(velk_embed_text target input header namespace)
  cmake_parse_arguments(PARSE_ARGV 4 arg "HASH" "" "")
  set(output "${CMAKE_BINARY_DIR}/generated/${header}")
  set(hash OFF)
  if(arg_HASH)
    set(hash ON)
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}" "-DOUTPUT=${output}" "-DNAMESPACE=${namespace}" "-DHASH=${hash}"
            -P "${CMAKE_SOURCE_DIR}/cmake/VelkEmbedText.cmake"
    DEPENDS "${input}" "${CMAKE_SOURCE_DIR}/cmake/VelkEmbedText.cmake"
    COMMENT "Embedding ${header}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
