# Tree and code editor components: opening texts, replace-all, filling the tree.
snippora_add_bench(bench_components SOURCES components_bench.cpp GUI)
