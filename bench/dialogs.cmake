# Benchmarks of the dialogs.
snippora_add_bench(bench_dialogs GUI SOURCES dialogs/AddTextBench.cpp)
