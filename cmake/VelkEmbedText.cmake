# Writes a C++ header that holds a text file's bytes as a string constant, so that a script kept as
# a file of its own (linted and read as one) is built into the library that runs it.
#
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAMESPACE=<C++ namespace> [-DHASH=ON] -P VelkEmbedText.cmake
#
# The header declares `NAMESPACE::text`; with HASH, also `NAMESPACE::sha256Base64`, the Base64 of
# the text's SHA-256, which a Content-Security-Policy names an inline script by.
cmake_minimum_required(VERSION 3.25)

foreach(required INPUT OUTPUT NAMESPACE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "VelkEmbedText: ${required} is not set")
  endif()
endforeach()

file(READ "${INPUT}" text)
# The raw string's closing sequence must not occur in the text it holds.
set(delimiter "velkudf")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "VelkEmbedText: ${INPUT} holds the sequence that would end its string")
endif()

# Base64 (RFC 4648, padded) of the bytes that `hex` spells.
function(velk_base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  set(encoded "")
  set(index 0)
  while(index LESS byte_count)
    set(group 0)
    foreach(offset 0 1 2)
      math(EXPR position "${index} + ${offset}")
      set(byte 0)
      if(position LESS byte_count)
        math(EXPR at "${position} * 2")
        string(SUBSTRING "${hex}" ${at} 2 pair)
        math(EXPR byte "0x${pair}")
      endif()
      math(EXPR group "(${group} << 8) | ${byte}")
    endforeach()
    math(EXPR left "${byte_count} - ${index}")
    foreach(shift 18 12 6 0)
      # A group of one byte gives two characters, of two bytes three; padding fills the rest.
      if((left EQUAL 1 AND shift LESS 12) OR (left EQUAL 2 AND shift EQUAL 0))
        string(APPEND encoded "=")
      else()
        math(EXPR sextet "(${group} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${sextet} 1 character)
        string(APPEND encoded "${character}")
      endif()
    endforeach()
    math(EXPR index "${index} + 3")
  endwhile()
  set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

get_filename_component(input_name "${INPUT}" NAME)
set(header "// Generated at build time from ${input_name} (cmake/VelkEmbedText.cmake): edit that file.\n")
string(APPEND header "#pragma once\n\nnamespace ${NAMESPACE} {\n\n")
string(APPEND header "inline constexpr char text[] = R\"${delimiter}(${text})${delimiter}\";\n")
if(HASH)
  file(SHA256 "${INPUT}" digest)
  velk_base64_of_hex("${digest}" digest_base64)
  string(APPEND header "inline constexpr char sha256Base64[] = \"${digest_base64}\";\n")
endif()
string(APPEND header "\n}\n")

# Written only when it changes, so that a rebuild of the input that gives the same bytes
# compiles nothing again.
set(previous "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
