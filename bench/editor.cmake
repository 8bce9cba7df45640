# The code editor: loading a 2 MB text whole, typing, scrolling.
snippora_add_bench(bench_editor GUI SOURCES editor/EditorBench.cpp app/TBenchStore.h app/TBenchStore.cpp)
target_include_directories(bench_editor PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
