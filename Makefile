# Developer commands: the two of the README's quick start (make run, make
# test) and the rest listed in docs/DEVELOPING.md; each is a thin wrapper over
# CMake, CTest and scripts/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build run test package clean sanitize lint fuzz fuzz-build reliability \
        bench setup-windows windows windows-build test-windows

all: build

setup:
	bash scripts/setup.sh

# The compile database (compile_commands.json) serves the lint as well.
configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

# Everything, the test programs too.
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what it runs: the command, and the window a player starts next.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target programs
	mkdir -p out
	$(BUILD_DIR)/src/cli/vantorix-convert examples/osp.cfg out/osp_cpma.cfg

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanitize lint

# The Debian package and the source tarball, in $(BUILD_DIR)/package; an error
# or a warning of lintian on the package fails.
package: build
	cmake --build $(BUILD_DIR) --target package package_source
	lintian --fail-on error,warning $(BUILD_DIR)/package/*.deb

# Hardening: the suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# static analysis, the fuzzer for FUZZ_SECONDS, and docs/RELIABILITY.md from
# the bad-input suite and the fuzzing summary.
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
HARD_DIR ?= build-hard
FUZZ_SECONDS ?= 60

sanitize: setup
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DVANTORIX_GUI=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# Over the compile database of $(BUILD_DIR), which `make build` configures
# with the window and exports; without one it is configured first.
lint: setup
	JOBS=$(JOBS) bash scripts/lint.sh $(BUILD_DIR)

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build: setup
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVANTORIX_FUZZ=ON -DVANTORIX_GUI=OFF -DVANTORIX_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target convert_fuzzer

reliability: setup
	cmake -S . -B $(HARD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(HARD_DIR) -j $(JOBS) --target vantorix-convert file_limit
	ctest --test-dir $(HARD_DIR) -R '^bad_input$$' --output-on-failure
	bash tests/bad_input/reliability_doc.sh $(HARD_DIR)/tests/bad_input/reliability_cases.md \
	  $(FUZZ_DIR)/fuzz-summary.txt > docs/RELIABILITY.md.new
	mv docs/RELIABILITY.md.new docs/RELIABILITY.md

# Benchmarks: the converter in process (Google Benchmark), then the programs as
# whole processes (against cp, cat and a minimal wxWidgets frame) and their
# peak memory; prints every figure and whether each target is met. BENCH_ARGS
# go to bench/process_bench.py (--convert OTHER measures another build of the
# command on the same configs). The figures and how to read them:
# docs/BENCHMARKS.md.
BENCH_DIR ?= build-bench
BENCH_ARGS ?=
# The in-process conversions write their files into a tmpfs where there is
# one, so that they time the converter rather than the disk; the disk is
# timed with the whole processes.
BENCH_TMPDIR ?= $(if $(wildcard /dev/shm/.),/dev/shm,/tmp)

bench: setup
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DVANTORIX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target vantorix-convert vantorix vantorix_bench minimal_frame
	TMPDIR=$(BENCH_TMPDIR) $(BENCH_DIR)/bench/vantorix_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_DIR)/bench/results.json --benchmark_out_format=json
	python3 bench/process_bench.py --build-dir $(BENCH_DIR) --bench-json $(BENCH_DIR)/bench/results.json $(BENCH_ARGS)

# The Windows programs, cross-built with mingw-w64 against a static wxWidgets
# that scripts/build_wx_msw.sh builds once into a cache outside the tree; the
# programs, the zip and the installer land in $(WIN_DIR)/package. The tests run
# them under Wine with a Wine prefix of their own, made for the run.
WIN_DIR ?= build-win

setup-windows:
	bash scripts/setup.sh windows

windows: setup-windows
	wx_prefix=$$(bash scripts/build_wx_msw.sh) && \
	  cmake -S . -B $(WIN_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DVANTORIX_GUI=ON -DVANTORIX_TESTS=ON \
	    -DwxWidgets_CONFIG_EXECUTABLE=$$wx_prefix/bin/wx-config
	cmake --build $(WIN_DIR) -j $(JOBS) --target windows_packages

# The Windows test programs too, built once.
windows-build: windows
	cmake --build $(WIN_DIR) -j $(JOBS)

test-windows: windows-build
	bash tests/windows/with_wine.sh ctest --test-dir $(WIN_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) out
