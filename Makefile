# The two commands: `make run` starts Tavlo, `make test` runs the test suite.
# Each installs what is missing and builds first. `make install` puts a
# release build under PREFIX (DESTDIR stages it for a package).

JOBS ?= $(shell nproc)
RUN_BUILD := build/run
TEST_BUILD := build/test
BENCH_BUILD := build/bench
INSTALL_BUILD := build/install
PREFIX ?= $(HOME)/.local

.PHONY: run test bench install deps clean

deps:
	@scripts/install-deps

run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTAVLO_BUILD_TESTS=OFF -DTAVLO_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(RUN_BUILD) --target tavlo -j $(JOBS)
	@$(RUN_BUILD)/bin/tavlo

test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVLO_SANITIZE=ON >/dev/null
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

clean:
	rm -rf build
