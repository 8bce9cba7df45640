# Tokenizer throughput and settings file load/save.
snippora_add_bench(bench_settings SOURCES SettingsBench.cpp)
