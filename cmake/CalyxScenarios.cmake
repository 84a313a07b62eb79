# The cases of the scenario table every end-to-end suite runs (tests/e2e/scenarios.tsv): one
# scenario_NAME a row, appended to the list named out; an edit of the table configures again.
function(calyx_scenario_cases out)
  set(table ${PROJECT_SOURCE_DIR}/tests/e2e/scenarios.tsv)
  file(STRINGS ${table} rows REGEX "^[a-z0-9_]+\t")
  set(cases ${${out}})
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "\t.*" "" name "${row}")
    list(APPEND cases scenario_${name})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  set(${out} ${cases} PARENT_SCOPE)
endfunction()
