# Folder import: 2,600 real units from the Free Pascal sources into a new group, beside the raw
# SQLCipher inserts of the same rows in the same batches; encoding detection and decoding speed.
snippora_add_bench(bench_importer SOURCES importer/ImportBench.cpp importer/TPascalCorpus.h importer/TPascalCorpus.cpp)
# The same import through the window: its time, and the longest gap between event-loop turns.
snippora_add_bench(bench_import_window GUI SOURCES importer/ImportWindowBench.cpp importer/TPascalCorpus.h
  importer/TPascalCorpus.cpp)
