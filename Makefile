# The two commands of the README (run, test) and their helpers; each installs what it needs first.
JOBS ?= 2
PREFIX ?= /usr/local
# make fuzz: each target runs until FUZZ_RUNS executions or FUZZ_SECONDS, whichever comes first,
# JOBS targets at a time; the slow settings file store first, so the others run beside it.
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 900
FUZZ_TARGETS = file_store $(filter-out file_store,$(notdir $(wildcard fuzz/corpus/*)))
# make soak: frames composed at each size, and how long each saver then runs on its own display.
SOAK_FRAMES ?= 100000
SOAK_SECONDS ?= 600

.PHONY: all deps build asan fuzz-build fuzz fuzz-coverage soak run install check test test-win32-vm bench clean windows-deps windows run-windows \
  web-deps web run-web test-web dist

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	@printf '%s\n' $(FUZZ_TARGETS) | \
	  nice -n 10 xargs -P $(JOBS) -I{} fuzz/run-fuzzer.sh build-fuzz/fuzz {} $(FUZZ_SECONDS) $(FUZZ_RUNS)

# The lines and regions of each reader that the seed corpora reach, one row a target.
fuzz-coverage: deps
	cmake --preset fuzz-coverage >/dev/null
	cmake --build --preset fuzz-coverage -j $(JOBS)
	fuzz/coverage.sh build-fuzz-coverage

run: deps
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS) --target calyx
	@if [ -z "$$DISPLAY" ]; then \
	  echo "No X display (DISPLAY is not set), so no saver to show; build/calyx-render renders its frames headless."; \
	else \
	  build/calyx /s || true; \
	fi

# The saver and its xscreensaver files under PREFIX, staged under DESTDIR when that is given.
install: deps
	cmake --preset native -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build --preset native -j $(JOBS) --target calyx
	DESTDIR=$(DESTDIR) cmake --install build

# The edit-compile-test loop: the native build's unit tests only, not the suites that start displays.
check: build
	ctest --preset native -j $(JOBS) -LE e2e

# The session-lock cases run Debian 13's sway from a root made once (cached outside the tree).
test: build asan fuzz-build windows-deps web
	scripts/debian-root.sh trixie sway >/dev/null
	ctest --preset native -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)
	JOBS=$(JOBS) scripts/test-windows.sh
	scripts/test-web.sh
	JOBS=$(JOBS) tests/dist/test-dist.sh

soak: build windows
	nice -n 10 scripts/soak.sh build $(SOAK_FRAMES)
	nice -n 10 scripts/soak-savers.sh build build-win64 $(SOAK_SECONDS)

# The Windows figures also start the test suite's plain parent window, which `windows` does not build.
bench: build windows web
	cmake --build --preset win64 -j $(JOBS) --target calyx_preview_parent
	scripts/run-benchmarks.sh build
	python3 bench/windows/saver_bench.py build-win64

# The Windows saver in both flavours: build-win32/ (PE32) and build-win64/ (PE32+).
windows-deps:
	@scripts/install-windows-deps.sh

windows: windows-deps
	for preset in win32 win64; do \
	  cmake --preset $$preset >/dev/null && cmake --build --preset $$preset -j $(JOBS) --target CorvaneOrielCalyx || exit 1; \
	done

# Every test of the 32-bit flavour: in an emulated machine where this one runs no i386 code
# (scripts/win32-vm/), else directly under Wine.
test-win32-vm: windows-deps
	cmake --preset win32 >/dev/null
	cmake --build --preset win32 -j $(JOBS)
	JOBS=$(JOBS) scripts/test-win32.sh all

# The 64-bit saver full screen under Wine on this display (WINEPREFIX defaults to build-win64/wineprefix).
run-windows: windows
	scripts/wine-run.sh build-win64/CorvaneOrielCalyx.scr /s

# The web page in build-web/page/, the folder to put on a web site.
web-deps:
	@scripts/install-web-deps.sh

web: web-deps
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page on this machine only, at the address it prints.
WEB_PORT ?= 8000
run-web: web
	@echo "The saver's page: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web/page

# The page's tests in headless Chromium; they compare its stills with the renderer's frames.
test-web: build web
	scripts/test-web.sh

# The files users are handed, in dist/: the Windows installer, the Debian package, the web bundle and
# SHA256SUMS. SIGN_CERT and SIGN_KEY (PEM) sign the Windows files; SIGN_TIMESTAMP adds a server.
dist: deps windows-deps web-deps
	JOBS=$(JOBS) SIGN_CERT="$(SIGN_CERT)" SIGN_KEY="$(SIGN_KEY)" SIGN_TIMESTAMP="$(SIGN_TIMESTAMP)" scripts/make-dist.sh

clean:
	rm -rf build build-asan build-fuzz build-fuzz-coverage build-win32 build-win64 build-web build-dist dist
