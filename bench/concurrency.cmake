# Fiber switches and thread hops.
snippora_add_bench(bench_concurrency SOURCES concurrency/FiberBench.cpp)
