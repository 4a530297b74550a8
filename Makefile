# Every target bootstraps first, so a fresh Debian machine needs nothing else.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: bootstrap build play test bench fuzz clean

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
	bench/startup.sh build/release/bin/kerbside build/release/bin/bare_window
	KERBSIDE_BENCH_CORES=0,1 bench/startup.sh build/release/bin/kerbside build/release/bin/bare_window
	build/release/bin/kill_trials

# Each fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer; build/fuzz).
fuzz: bootstrap
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run_fuzzers.sh build/fuzz/bin

clean:
	rm -rf build
