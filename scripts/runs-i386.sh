#!/usr/bin/env bash
# Prints "yes" when this machine runs 32-bit x86 programs, "no" when the kernel refuses them
# ("Exec format error": IA-32 emulation off), by running a tiny static i386 program.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '.globl _start\n_start:\n movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' >"$dir/t.s"
if as --32 "$dir/t.s" -o "$dir/t.o" 2>/dev/null && ld -m elf_i386 "$dir/t.o" -o "$dir/t" 2>/dev/null \
   && "$dir/t" 2>/dev/null; then
  echo yes
else
  echo no
fi
