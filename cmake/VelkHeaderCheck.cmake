# Every header of ours compiled alone, as the first and only include of a file: a header that uses
# a name it does not include fails to compile here. The unity build (several files in one batch)
# hides such a header as long as an earlier file of its batch included what it lacks, until a
# build without batches (the bench preset) or another batch order meets it. The target
# `velkudf_header_check` (`make check-headers`) builds them; it is never part of `all`.
#
# Qt declares its containers ahead (QMap, QHash, QList, …), so a header that only names one in a
# declaration compiles alone even without including it, and every caller that uses what it
# returns fails where its batch does not bring it. Each header's file therefore also needs those
# it names complete.
#
# A header compiles with the settings of the target that builds the files beside it (or lists
# it): that target's include folders, definitions and options and what it links, after that
# target, which makes the files its headers include generated. Each target of ours gets its
# check at the end of its folder's CMakeLists.txt, where it links all it will
# (velk_apply_project_settings asks for it).

add_custom_target(velkudf_header_check)

# Qt's containers that its headers declare ahead, each with a use that needs it complete.
set(VELK_FORWARD_DECLARED_QT_CONTAINERS
  "QMap=QMap<int, int>" "QMultiMap=QMultiMap<int, int>" "QHash=QHash<int, int>" "QMultiHash=QMultiHash<int, int>"
  "QList=QList<int>" "QVector=QVector<int>" "QSet=QSet<int>" "QQueue=QQueue<int>" "QStack=QStack<int>"
  "QStringList=QStringList" "QByteArrayList=QByteArrayList" "QVariantList=QVariantList" "QVariantMap=QVariantMap"
  "QVariantHash=QVariantHash")

# The headers of ours among `target`'s sources: absolute paths.
function(velk_listed_headers target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(headers "")
  foreach(source ${sources})
    if(source MATCHES "\\.h$" AND NOT source MATCHES "^\\$<")
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      list(APPEND headers "${path}")
    endif()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# A header a target lists is that target's to check; the others go to the first target that
# compiles a file beside them.
function(velk_check_headers_later target)
  velk_listed_headers(${target} listed)
  foreach(header ${listed})
    get_property(owner GLOBAL PROPERTY "velk_header_owner:${header}")
    if(NOT owner)
      set_property(GLOBAL PROPERTY "velk_header_owner:${header}" ${target})
    endif()
  endforeach()
  # A deferred call reads its arguments when it runs: the name is written into it now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL velk_add_header_check_of [[${target}]])")
endfunction()

# The file that compiles `header` (a path below the source folder) alone.
function(velk_header_check_unit header out)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${header}")
  set(content "#include \"${relative}\"\n")
  file(READ "${header}" text)
  # Comments left out, so that a container named only in one asks for nothing.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(uses "")
  foreach(entry ${VELK_FORWARD_DECLARED_QT_CONTAINERS})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 use)
    if(text MATCHES "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
      string(APPEND uses "static_assert(sizeof(${use}) > 0, \"${relative} names ${name}: include <${name}>\");\n")
    endif()
  endforeach()
  if(uses)
    string(APPEND content "// What the header names of Qt's containers declared ahead, complete:\n${uses}")
  endif()
  set(unit "${CMAKE_BINARY_DIR}/header-check/${relative}.cpp")
  file(CONFIGURE OUTPUT "${unit}" CONTENT "${content}")
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# Adds `<target>_header_check`: the headers `target` lists, and those beside the files it compiles
# that no target lists and none before it has taken.
function(velk_add_header_check_of target)
  get_target_property(kind ${target} TYPE)
  if(NOT kind MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  velk_listed_headers(${target} headers)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      get_filename_component(folder "${path}" DIRECTORY)
      file(GLOB beside CONFIGURE_DEPENDS "${folder}/*.h")
      list(APPEND headers ${beside})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(units "")
  foreach(header ${headers})
    if(NOT header MATCHES "^${CMAKE_SOURCE_DIR}/" OR header MATCHES "^${CMAKE_BINARY_DIR}/")
      continue()
    endif()
    get_property(owner GLOBAL PROPERTY "velk_header_owner:${header}")
    if(NOT owner)
      set(owner ${target})
      set_property(GLOBAL PROPERTY "velk_header_owner:${header}" ${target})
    endif()
    if(owner STREQUAL target)
      velk_header_check_unit("${header}" unit)
      list(APPEND units "${unit}")
    endif()
  endforeach()
  if(NOT units)
    return()
  endif()

  set(check "${target}_header_check")
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${units})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${check} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    target_link_libraries(${check} PRIVATE ${links})
  endif()
  set_target_properties(${check} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ON)
  add_dependencies(${check} ${target})
  add_dependencies(velkudf_header_check ${check})
endfunction()
