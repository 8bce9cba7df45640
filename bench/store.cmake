# Code store: the store's reads and inserts beside the same work done with raw SQLCipher calls.
snippora_add_bench(bench_store SOURCES StoreBench.cpp)
