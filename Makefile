# The two commands of the README (run, test) and their helpers; each installs what it needs first.
JOBS ?= 2

.PHONY: all deps build asan run test bench clean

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
	@echo "The interactive Linux and Windows savers are not built yet; rendering the scene headless instead."
	build/calyx-render --size 1024x768 --frames 60 --out build/frame.png
	@echo "Frame 60 at 1024x768 written to build/frame.png."

test: build asan
	ctest --preset native -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	scripts/run-benchmarks.sh build

clean:
	rm -rf build build-asan build-win32
