# Files that cannot share a batch of a unity build: each one defines, in an unnamed namespace or
# as static, a helper of the same name as another file of its target, or is order-dependent in
# some other way. They compile on their own; everything else is batched.
include("${CMAKE_CURRENT_LIST_DIR}/VelkUnitySolo.cmake")

# Every target defined below `dir`, in that folder and its sub-folders.
function(velk_collect_targets dir out)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    velk_collect_targets("${sub}" sub_found)
    list(APPEND found ${sub_found})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Marks the solo files in whichever folder's targets compile them.
function(velk_apply_unity_solo_files)
  if(NOT VELKUDF_UNITY_BUILD)
    return()
  endif()
  velk_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  set(files "")
  foreach(file ${VELK_UNITY_SOLO_FILES})
    list(APPEND files "${CMAKE_SOURCE_DIR}/${file}")
  endforeach()
  if(files)
    set_source_files_properties(${files} TARGET_DIRECTORY ${targets}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
