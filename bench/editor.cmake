# The code editor beside a bare QsciScintilla: loading, typing, scrolling, restyling, replace-all.
snippora_add_bench(bench_editor GUI SOURCES editor/EditorBench.cpp app/TBenchStore.h app/TBenchStore.cpp)
