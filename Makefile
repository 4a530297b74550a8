# Every target bootstraps first, so a fresh Debian machine needs nothing else.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: bootstrap build play test bench fuzz soak web serve web-bench clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# ARGS passes options to the game, e.g. make play ARGS="--scene 1".
play: build
	build/bin/kerbside $(ARGS)

test: bootstrap
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)
	$(MAKE) --no-print-directory web
	tests/web/setup
	KERBSIDE_SIM=build/test/bin/kerbside-sim node --test-reporter=spec tests/web/run.mjs

# The browser build: the libraries from Debian's source packages (cached outside the tree), the
# game in WebAssembly, and the page assembled in build/web.
web: bootstrap
	@prefix=$$(scripts/web-deps | tail -n 1) && \
	    cmake --preset web -DKERBSIDE_WEB_DEPS="$$prefix" && \
	    cmake --build --preset web -j $(JOBS)
	node web/tools/assemble.mjs build/web build/web-cmake/bin

# The browser build's figures beside the native build's: download, start, frames, logic per frame.
web-bench: web
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	tests/web/setup
	KERBSIDE_NATIVE=build/release/bin/kerbside node bench/web/web_bench.mjs
	bench/web/logic_per_frame.sh

# Serves build/web; HOST=0.0.0.0 lets a phone on the local network open it.
serve: web
	node web/tools/serve.mjs build/web --host $(HOST) --port $(PORT)

bench: bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bin/engine_bench
	build/release/bin/store_bench
	build/release/bin/physics_bench
	build/release/bin/driving_scene_bench
	build/release/bin/paused_sequences
	bench/frame_times.sh build/release/bin/kerbside build/release/bin/bare_window
	build/release/bin/kill_trials

# Each fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer; build/fuzz).
fuzz: bootstrap
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run_fuzzers.sh build/fuzz/bin

# An hour of play in the window and hundreds of restarts headless, with their memory growth.
# SOAK_FRAMES sets the window's frames (216000: an hour at 60 a second).
soak: bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bench/soak/soak.sh build/release/bin

clean:
	rm -rf build
