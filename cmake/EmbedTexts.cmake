# Turns the tables of resources/texts/ into a C++ table, so that no library is loaded
# at run time. Each line is N<TAB>text; \t, \n and \\ are escapes.
string(REPLACE "|" ";" files "${IN}")
set(lines "")
foreach(f IN LISTS files)
  file(STRINGS ${f} flines ENCODING UTF-8)
  list(APPEND lines ${flines})
endforeach()
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR NOT line MATCHES "^([0-9]+)\t(.*)$")
    continue()
  endif()
  set(num ${CMAKE_MATCH_1})
  set(text "${CMAKE_MATCH_2}")
  # Emit every byte as a hex escape: this keeps blanks, quotes and any
  # non-ASCII byte exactly as the table holds them.
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" esc "${hex}")
  string(APPEND body "    {${num}, \"${esc}\"},\n")
endforeach()
file(WRITE ${OUT} "// Generated from resources/texts/*.tsv. Do not edit.\n#include <utility>\n\nnamespace kelvrin::texts_detail {\nextern const std::pair<int, const char*> kTextTable[];\nextern const int kTextTableSize;\nconst std::pair<int, const char*> kTextTable[] = {\n${body}    {0, nullptr}};\nconst int kTextTableSize = sizeof(kTextTable) / sizeof(kTextTable[0]) - 1;\n}  // namespace kelvrin::texts_detail\n")
