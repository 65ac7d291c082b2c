# Thin wrapper around CMake. `make demo` and `make test` are the two set-up commands.
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
TSAN_BUILD ?= build-tsan
TSAN_SECONDS ?= 10
ASAN_BUILD ?= build-asan
FUZZ_GAMES ?= 1000

# clang with the address and undefined-behaviour sanitizers: the sanitized suite and the
# fuzz targets share these settings.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
export ASAN_OPTIONS ?= abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0
# The tests that run the clock thread and the audio callback on threads of their own.
TSAN_TESTS := Clock|Ticker|Audio|Pause|Sound|Mixer|SdlWindow

PREFIX ?= /usr/local

# The WebAssembly builds (emscripten): objects in WEB_OBJ, the page and the demo in WEB_OUT.
WEB_OBJ ?= build-web-obj
WEB_OUT ?= $(BUILD)/web
# Debian's emscripten optimiser needs node's acorn module, kept in Debian's node folder.
export NODE_PATH ?= /usr/share/nodejs

.PHONY: all deps configure test test-sanitize demo bench budgets idle soak fuzz fuzz-build fuzz-ci tsan clean \
  install uninstall web web-engine test-web

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The tests run under a virtual X server when one is available, so that the SDL window
# tests run too (they skip themselves without a display).
XVFB = $(shell command -v xvfb-run >/dev/null 2>&1 && echo "xvfb-run -a -s '-screen 0 640x480x16 -noreset'")

test: deps
	$(MAKE) all
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS)

# The whole suite built with clang under ASan and UBSan, then the thread tests under TSan.
test-sanitize: deps
	@test -f $(ASAN_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS)
	$(MAKE) tsan

demo: deps
	$(MAKE) all
	BUILD=$(BUILD) scripts/run-demo

bench: deps
	$(MAKE) all
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# Instruction budgets under callgrind (bench/budgets): fails past its limits.
budgets: deps
	$(MAKE) all
	bench/budgets $(BUILD)

# CPU of games waiting for the player (bench/idle) and the demo under ASan for 100,000
# random cycles (bench/soak).
idle: deps
	$(MAKE) all
	bench/idle $(BUILD)

soak: deps
	bench/soak

fuzz-build: deps
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS) -fsanitize=fuzzer-no-link"
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS from the committed seeds (fuzz/corpus/<target>; what a
# run finds goes to $(FUZZ_BUILD)/corpus/<target>), JOBS at a time, then FUZZ_GAMES damaged
# whole games (the fixture games and the demo game).
fuzz: fuzz-build
	scripts/fuzz-targets $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)
	$(FUZZ_BUILD)/fuzz/tarnwick-game-fuzz --games $(FUZZ_GAMES) --game $(FUZZ_BUILD)/share/tarnwick/demo

# The pass CI makes: 30 s for each target, 300 damaged games.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=30 FUZZ_GAMES=300

# The fixture game under the SDL backend (dummy video and audio drivers) with the thread
# sanitizer: the clock thread and the main thread must share nothing unguarded.
# The thread tests run under it too.
tsan: deps
	@test -f $(TSAN_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 exitcode=66" $(XVFB) ctest --output-on-failure \
	  -j $(JOBS) -R '$(TSAN_TESTS)'
	rm -rf $(TSAN_BUILD)/fixture && $(TSAN_BUILD)/tarnwick-fixture $(TSAN_BUILD)/fixture
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 exitcode=66" \
	  timeout --preserve-status -s INT $(TSAN_SECONDS) $(TSAN_BUILD)/tarnwick $(TSAN_BUILD)/fixture > /dev/null

# The page (index.html, tarnwick.js, tarnwick.wasm) in $(WEB_OUT), the demo game under
# $(WEB_OUT)/demo. Only the native programs the page needs are built: the compiler and the tone.
web-engine:
	scripts/install-deps --web
	@test -f $(WEB_OBJ)/CMakeCache.txt || emcmake cmake -S web -B $(WEB_OBJ) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_OBJ) -j $(JOBS)

web: web-engine configure
	cmake --build $(BUILD) -j $(JOBS) --target tarnwick-build tone
	rm -rf $(WEB_OUT) && mkdir -p $(WEB_OUT)
	cp web/page/* $(WEB_OBJ)/tarnwick.js $(WEB_OBJ)/tarnwick.wasm $(BUILD)/tone50.pcm $(WEB_OUT)/
	$(BUILD)/tarnwick-build games/demo $(WEB_OUT)/demo --web

# The web build's tests: the core under node gives the desktop build's bytes, and the page
# in headless Chromium plays the demo.
test-web: web
	cmake --build $(BUILD) -j $(JOBS) --target tarnwick tarnwick-fixture
	node tests/web/page_keys_test.mjs
	node tests/web/determinism.mjs $(BUILD) $(WEB_OBJ)
	node tests/web/page_test.mjs $(WEB_OUT) $(BUILD)
	node tests/web/install_test.mjs $(BUILD)

# The programs, the tone sample and demo game the build made, and the desktop entry; the
# list of what was installed stays in $(BUILD)/install_manifest.txt for uninstall, and the
# folders the install made (found by staging it first) in $(BUILD)/install_dirs.txt.
STAGE = $(abspath $(BUILD))/install-stage
install: all
	rm -rf $(STAGE)
	DESTDIR=$(STAGE) cmake --install $(BUILD) --prefix $(abspath $(PREFIX)) > /dev/null
	scripts/install-tree new-dirs $(STAGE) >> $(BUILD)/install_dirs.txt
	rm -rf $(STAGE)
	cmake --install $(BUILD) --prefix $(abspath $(PREFIX))

# Removes what the last install put there, and the folders it made that are left empty.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	scripts/install-tree remove $(BUILD)/install_manifest.txt $(BUILD)/install_dirs.txt
	rm -f $(BUILD)/install_manifest.txt $(BUILD)/install_dirs.txt

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(ASAN_BUILD) build-soak
