# Exports and safety copies: export-all of 2,600 real units, a safety copy of a 250 MB store beside cp.
snippora_add_bench(bench_export SOURCES export/ExportBench.cpp)
