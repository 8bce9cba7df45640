# `cmake --build --preset release --target bench`: builds every benchmark above, runs them all with
# repetitions and prints one table of the medians beside their references and targets.
# Included last, when every benchmark is in SNIPPORA_BENCHES.
get_property(SnipporaBenches GLOBAL PROPERTY SNIPPORA_BENCHES)
set(SnipporaBenchFiles "")
foreach(Bench IN LISTS SnipporaBenches)
  string(APPEND SnipporaBenchFiles "$<TARGET_FILE:${Bench}>\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/benches.txt CONTENT "${SnipporaBenchFiles}")
add_custom_target(bench
  COMMAND ${CMAKE_SOURCE_DIR}/tools/bench --no-build ${CMAKE_CURRENT_BINARY_DIR}/benches.txt
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  USES_TERMINAL
  COMMENT "Running every benchmark")
add_dependencies(bench ${SnipporaBenches})
