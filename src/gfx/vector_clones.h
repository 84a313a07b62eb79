// Hot pixel loops are compiled twice on 64-bit x86 ELF targets, for the baseline processor and for
// AVX2, and the loader picks the one the processor runs. Elsewhere they are compiled once.
#pragma once

#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define CALYX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CALYX_VECTOR_CLONES
#endif
