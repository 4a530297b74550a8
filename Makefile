# Every target bootstraps first, so a fresh Debian machine needs nothing else.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: bootstrap build play test bench fuzz soak clean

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
