#!/usr/bin/env python3
"""Instructions in the inner loops of compiled kernel rows.

Disassembles an object file, picks the functions whose demangled names match
a regular expression and prints, for each backward branch in them, the number
of instructions from its target to the branch: a row's inner loop over one
register of pixels shows as the loop that draws kPixels pixels a turn. The
counts are static (what the compiler emitted), so they compare instruction
sets without the hardware; they say nothing of latency or throughput.

    scripts/loop-instructions.py aarch64-linux-gnu-objdump \\
        build/a64/CMakeFiles/VexaDrawObjects.dir/render/kernels/simd/neon.cpp.o 'BltFast.*CVexaDisplay565, false, false, \(vexa::OpacityMode\)2'
    scripts/loop-instructions.py objdump \\
        build/release/CMakeFiles/VexaDrawObjects.dir/render/kernels/simd/sse2.cpp.o 'BltFast.*CVexaDisplay565, false, false, \(vexa::OpacityMode\)2'
"""
import re
import subprocess
import sys

objdump, obj, pattern = sys.argv[1], sys.argv[2], sys.argv[3]
out = subprocess.run([objdump, '-d', '-C', '--no-show-raw-insn', obj], capture_output=True, text=True).stdout
funcs = re.split(r'\n(?=[0-9a-f]+ <)', out)
rx = re.compile(pattern)
for f in funcs:
    m = re.match(r'([0-9a-f]+) <(.*)>:', f)
    if not m or not rx.search(m.group(2)): continue
    insns = []
    for line in f.split('\n')[1:]:
        lm = re.match(r'\s+([0-9a-f]+):\s+(\S+)\s*(.*)', line)
        if lm: insns.append((int(lm.group(1), 16), lm.group(2), lm.group(3)))
    addrs = [a for a, _, _ in insns]
    loops = []
    for i, (a, op, args) in enumerate(insns):
        if not (op.startswith('b') or op.startswith('j') or op in ('cbz','cbnz','tbz','tbnz')): continue
        tm = re.search(r'\b([0-9a-f]+) <', args)
        if not tm: continue
        t = int(tm.group(1), 16)
        if t <= a and t in addrs:
            j = addrs.index(t)
            loops.append((t, a, i - j + 1))
    name = m.group(2)
    print(f'{name[:170]}  size={len(insns)}')
    for t, a, n in loops:
        print(f'   loop {t:x}..{a:x}: {n} instructions')
