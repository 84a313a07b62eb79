// Hot pixel loops are compiled twice on 64-bit x86, for the baseline processor and for AVX2, and
// the processor's copy runs. On ELF targets the loader picks it (target_clones); on the Windows
// builds, which have no such loader hook, the function checks the processor once and calls its
// AVX2 copy itself (CALYX_PICKS_AVX2). Elsewhere, and where CALYX_NO_VECTOR_CLONES is defined, they
// are compiled once: the tests build them that way to check the baseline copy. Where an AVX2 copy
// can be made at all, CALYX_HAS_VECTOR_CLONES is 1, for loops that pick their AVX2 copy themselves.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(CALYX_NO_VECTOR_CLONES)
#define CALYX_HAS_VECTOR_CLONES 1
#if defined(__ELF__)
#define CALYX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CALYX_VECTOR_CLONES
#define CALYX_PICKS_AVX2 1
// The AVX2 copy of a loop: everything it calls is compiled into it, for AVX2.
#define CALYX_AVX2_COPY __attribute__((target("avx2"), flatten))
#endif
#else
#define CALYX_VECTOR_CLONES
#endif
