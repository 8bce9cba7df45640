# The tree component: filling and reloading.
snippora_add_bench(bench_components SOURCES components_bench.cpp GUI)
