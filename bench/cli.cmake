# snippora-cli: a search over 10,000 codes as a whole process, beside grep -rn over the same texts
# and beside the tool's start and store open alone.
snippora_add_bench(bench_cli SOURCES cli/CliBench.cpp)
add_dependencies(bench_cli snippora-cli)
target_compile_definitions(bench_cli PRIVATE SNIPPORA_CLI="$<TARGET_FILE:snippora-cli>")
