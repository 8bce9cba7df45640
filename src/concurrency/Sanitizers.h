#pragma once

// Which sanitizer this translation unit is built with (gcc and clang spell it differently), and the
// sanitizers' fiber and synchronisation interfaces when one is on. Any thread.
#if defined(__SANITIZE_ADDRESS__)
#define SNIPPORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNIPPORA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define SNIPPORA_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SNIPPORA_TSAN 1
#endif
#endif

#if SNIPPORA_ASAN
#include <sanitizer/asan_interface.h>
#endif
#if SNIPPORA_TSAN
#include <sanitizer/tsan_interface.h>
#endif
