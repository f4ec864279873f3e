# Writes OUT, a C++ source defining demo::detail::kSchemaSql with the text of
# IN. Run with: cmake -DIN=schema.sql -DOUT=schema_sql.cpp -P embed_schema.cmake
file(READ "${IN}" content)
set(delim "rrschema")
string(FIND "${content}" ")${delim}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter )${delim}\"")
endif()
file(WRITE "${OUT}.tmp"
  "// Generated from db/schema.sql at build time; edit that file instead.\n"
  "namespace demo::detail {\n"
  "extern const char* const kSchemaSql;\n"
  "const char* const kSchemaSql = R\"${delim}(${content})${delim}\";\n"
  "}  // namespace demo::detail\n")
file(RENAME "${OUT}.tmp" "${OUT}")
