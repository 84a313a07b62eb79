# Build-time step: writes a C++ source holding every resource file's bytes and the table that finds
# them. Run as: cmake -DROOT=<resources folder> -DOUTPUT=<.cpp> -P embed_resources.cmake
include(${CMAKE_CURRENT_LIST_DIR}/resource_list.cmake)

# 24 bytes a line keeps the generated file readable in an editor.
string(REPEAT "0x..," 24 line_of_bytes)
set(arrays "")
set(table "")
set(index 0)
list(LENGTH calyx_resource_entries count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR name_at "${i} + 1")
  math(EXPR path_at "${i} + 2")
  list(GET calyx_resource_entries ${i} type)
  list(GET calyx_resource_entries ${name_at} name)
  list(GET calyx_resource_entries ${path_at} path)
  file(READ "${ROOT}/${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    message(FATAL_ERROR "resource file ${ROOT}/${path} is empty")
  endif()
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${line_of_bytes})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "// ${path}\nconst uint8_t kBytes${index}[${size}] = {\n${bytes}\n};\n\n")
  string(APPEND table "    {\"${type}\", \"${name}\", kBytes${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(text "// Generated at build time from the files under resources/ by embed_resources.cmake; do not edit.
#include \"resources/embedded_table.h\"

namespace calyx {
namespace {

${arrays}}  // namespace

const EmbeddedResource kEmbeddedResources[] = {
${table}};
const size_t kEmbeddedResourceCount = ${index};

}  // namespace calyx
")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
