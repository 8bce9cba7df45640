# Search: queries over 10,000 and 50,000 codes of real Pascal beside memmem and grep, quick open,
# memory per MB of text, and the index's load from a store of many groups.
snippora_add_bench(bench_search SOURCES search/SearchBench.cpp)
