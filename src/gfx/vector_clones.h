// Hot pixel loops are compiled twice on 64-bit x86 ELF targets, for the baseline processor and for
// AVX2, and the loader picks the one the processor runs. Elsewhere they are compiled once, and so
// they are where CALYX_NO_VECTOR_CLONES is defined: the tests build them that way to check the
// baseline copy, which is the same code as the one compiled without the attribute. Where the clones
// are made, CALYX_HAS_VECTOR_CLONES is 1, for loops that pick their AVX2 copy themselves.
#pragma once

#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(CALYX_NO_VECTOR_CLONES)
#define CALYX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define CALYX_HAS_VECTOR_CLONES 1
#else
#define CALYX_VECTOR_CLONES
#endif
