# The two commands: `make run` starts Tavlo, `make test` runs the test suite.
# Each installs what is missing and builds first. `make install` puts a
# release build under PREFIX (DESTDIR stages it for a package). `make fuzz`
# runs the fuzz targets with libFuzzer, FUZZ_SECONDS each, FUZZ_JOBS at a
# time (FUZZ_TARGETS names some of them; default all).

JOBS ?= $(shell nproc)
RUN_BUILD := build/run
TEST_BUILD := build/test
BENCH_BUILD := build/bench
INSTALL_BUILD := build/install
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
FUZZ_TARGETS ?= $(basename $(notdir $(wildcard tests/fuzz/targets/*.cpp)))
PREFIX ?= $(HOME)/.local

.PHONY: run test bench install fuzz deps clean

deps:
	@scripts/install-deps

run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTAVLO_BUILD_TESTS=OFF -DTAVLO_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(RUN_BUILD) --target tavlo -j $(JOBS)
	@$(RUN_BUILD)/bin/tavlo

# Line tables are enough for the sanitizers' reports and keep the test
# build small on disk; the benchmarks are compiled there, not linked.
test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVLO_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTAVLO_LINK_BENCHMARKS=OFF >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest -j $(JOBS) --output-on-failure --no-tests=error

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVLO_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for program in $(BENCH_BUILD)/bench/bench_*; do echo "== $$program"; QT_QPA_PLATFORM=offscreen $$program || exit 1; done

install: deps
	@cmake -S . -B $(INSTALL_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DTAVLO_BUILD_TESTS=OFF -DTAVLO_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	@cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)"

# clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
fuzz:
	@scripts/install-deps --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link" -DTAVLO_SANITIZE=ON \
		-DTAVLO_BUILD_BENCHMARKS=OFF -DTAVLO_FUZZ_ENGINE=libfuzzer >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) tests/fuzz/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_TARGETS)

clean:
	rm -rf build
