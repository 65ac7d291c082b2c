# Thin wrapper around CMake. `make demo` and `make test` are the two set-up commands.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
TSAN_BUILD ?= build-tsan
TSAN_SECONDS ?= 10

PREFIX ?= /usr/local

.PHONY: all deps configure test demo bench fuzz tsan clean install uninstall

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The tests run under a virtual X server when one is available, so that the SDL window
# tests run too (they skip themselves without a display).
XVFB := $(shell command -v xvfb-run >/dev/null 2>&1 && echo "xvfb-run -a -s '-screen 0 640x480x16 -noreset'")

test: deps
	$(MAKE) all
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS)

demo: deps
	$(MAKE) all
	BUILD=$(BUILD) scripts/run-demo

bench: deps
	$(MAKE) all
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: deps
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -D_GLIBCXX_ASSERTIONS"
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/fuzz/*_fuzz; do echo "== $$f"; mkdir -p $(FUZZ_BUILD)/corpus/$$(basename $$f); \
	  $$f -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/$$(basename $$f) || exit 1; done

# The fixture game under the SDL backend (dummy video and audio drivers) with the thread
# sanitizer: the clock thread and the main thread must share nothing unguarded.
tsan: deps
	@test -f $(TSAN_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target tarnwick tarnwick-fixture
	rm -rf $(TSAN_BUILD)/fixture && $(TSAN_BUILD)/tarnwick-fixture $(TSAN_BUILD)/fixture
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 exitcode=66" \
	  timeout --preserve-status -s INT $(TSAN_SECONDS) $(TSAN_BUILD)/tarnwick $(TSAN_BUILD)/fixture > /dev/null

# The programs, the tone sample and demo game the build made, and the desktop entry; the
# list of what was installed stays in $(BUILD)/install_manifest.txt for uninstall.
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f -- < $(BUILD)/install_manifest.txt
	rm -f $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)
