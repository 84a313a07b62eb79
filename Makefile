# The two commands of the README (run, test) and their helpers; each installs what it needs first.
JOBS ?= 2

.PHONY: all deps build asan run test bench clean windows-deps windows run-windows

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

run: build
	@echo "The interactive Linux saver is not built yet (make run-windows shows the Windows one under Wine); rendering the scene headless instead."
	build/calyx-render --size 1024x768 --frames 60 --out build/frame.png
	@echo "Frame 60 at 1024x768 written to build/frame.png."

test: build asan windows-deps
	ctest --preset native -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	JOBS=$(JOBS) scripts/test-windows.sh

bench: build windows
	scripts/run-benchmarks.sh build
	python3 bench/windows/saver_bench.py build-win64

# The Windows saver in both flavours: build-win32/ (PE32) and build-win64/ (PE32+).
windows-deps:
	@scripts/install-windows-deps.sh

windows: windows-deps
	for preset in win32 win64; do \
	  cmake --preset $$preset >/dev/null && cmake --build --preset $$preset -j $(JOBS) --target CorvaneOrielCalyx || exit 1; \
	done

# The 64-bit saver full screen under Wine on this display (WINEPREFIX defaults to build-win64/wineprefix).
run-windows: windows
	scripts/wine-run.sh build-win64/CorvaneOrielCalyx.scr /s

clean:
	rm -rf build build-asan build-win32 build-win64
