# Writes the desktop entry with the installed program's path in its Exec key, quoted as the
# desktop entry rules require: the path is one quoted argument (\", \`, \$ and \\ escaped in
# it), then the value's own escaping doubles each backslash, and a literal % is %%.
set(program "${CMAKE_INSTALL_PREFIX}/${VELK_BINDIR}/VelkUDF")
set(quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(VELK_EXEC "\"${quoted}\"")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VELK_DATAROOTDIR}/applications/velkudf.desktop")
configure_file("${VELK_DESKTOP_TEMPLATE}" "${target}" @ONLY)
message(STATUS "Installing: ${target}")
