# Writes a plain script as an ES module that exports the functions it defines, so that a bundle
# can import a script that a page also runs as it is.
#
#   cmake -DINPUT=<script> -DOUTPUT=<module> -DEXPORTS=<name>[,<name>...] -P VelkScriptModule.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required INPUT OUTPUT EXPORTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "VelkScriptModule: ${required} is not set")
  endif()
endforeach()

file(READ "${INPUT}" text)
string(REPLACE "," ", " names "${EXPORTS}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated at build time from ${input_name} (cmake/VelkScriptModule.cmake): edit that file.\n"
                       "${text}\nexport { ${names} };\n")
