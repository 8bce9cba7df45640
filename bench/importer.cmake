# Folder import: 2,600 real units from the Free Pascal sources into a new group, beside the raw
# SQLCipher inserts of the same rows in the same batches; encoding detection and decoding speed.
snippora_add_bench(bench_importer SOURCES importer/ImportBench.cpp importer/TPascalCorpus.h importer/TPascalCorpus.cpp)
