# The main window over a 100 x 100 store: start-up, the reload's store reads, selecting a code,
# adding a 2 MB unit.
snippora_add_bench(bench_app GUI SOURCES app/AppBench.cpp app/TBenchStore.h app/TBenchStore.cpp)
