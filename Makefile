# Thin wrapper over the CMake presets. `make run` builds and runs the editor (or velkudf); `make test`
# builds and runs every test; `make bench` builds and runs the benchmarks (bench/README.md).
# All install the Debian packages they need first.
PRESET ?= dev
# By default `make run` opens a real sample in the editor when there is a display, and inspects
# it with velkudf otherwise; ARGS runs velkudf with that command line instead.
SAMPLE := ../shared/samples/cover-letter.udf
ARGS ?=
HAS_DISPLAY := $(or $(DISPLAY),$(WAYLAND_DISPLAY))
JOBS ?= $(shell nproc)

# Fuzzing: `make fuzz-smoke` builds every fuzzer and runs each a few seconds from its seeds
# (CI); `make fuzz` runs them long, FUZZ_SECONDS each, FUZZ_JOBS at a time (see fuzz/run-fuzzers).
FUZZ_SECONDS ?= 900
FUZZ_JOBS ?= 2
FUZZ_SMOKE_SECONDS ?= 5
FUZZ_TARGETS ?=

.PHONY: deps configure build run test test-asan build-asan build-fuzz check-headers bench fuzz fuzz-smoke format-check clean

deps:
	./scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
ifneq ($(strip $(ARGS)),)
	./build/$(PRESET)/bin/velkudf $(ARGS)
else ifneq ($(and $(HAS_DISPLAY),$(wildcard $(SAMPLE))),)
	./build/$(PRESET)/bin/VelkUDF $(SAMPLE)
else
	./build/$(PRESET)/bin/velkudf $(if $(wildcard $(SAMPLE)),inspect $(SAMPLE),--help)
	@echo "No display (DISPLAY / WAYLAND_DISPLAY) here, so the editor was not started. On a desktop: make run, or ./build/$(PRESET)/bin/VelkUDF $(SAMPLE); without one: xvfb-run ./build/$(PRESET)/bin/VelkUDF $(SAMPLE)"
endif

# The results go to build/<preset>/test-results.xml as well, where CI reads which tests were skipped.
test: build
	ctest --preset $(PRESET) -j $(JOBS) --output-junit $(CURDIR)/build/$(PRESET)/test-results.xml

test-asan:
	$(MAKE) test PRESET=asan

# The sanitizer and the fuzzer builds alone, without the package check, so that they can run
# beside other work (CI runs them in the idle scheduling class); `make test-asan` and
# `make fuzz-smoke` then find them built.
build-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build-fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz --target velkudf_fuzzers -j $(JOBS)

# Every header of ours compiled alone, as the only include of a file (cmake/VelkHeaderCheck.cmake):
# fails, naming it, on a header that does not include what it uses, which the unity batches hide.
check-headers:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) --target velkudf_header_check -j $(JOBS)

# BENCH_ARGS passes options to Google Benchmark, e.g. BENCH_ARGS=--benchmark_filter=Open.
BENCH_ARGS ?=
bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bin/velkudf_bench --benchmark_counters_tabular=true $(BENCH_ARGS)

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) ./fuzz/run-fuzzers $(FUZZ_TARGETS)

fuzz-smoke: deps
	FUZZ_SMOKE=1 FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) FUZZ_JOBS=$(JOBS) ./fuzz/run-fuzzers

# Every C++ file of the tree follows .clang-format (`./scripts/check-format --fix` rewrites them).
format-check:
	./scripts/check-format

clean:
	rm -rf build
