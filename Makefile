# The front door. A newcomer needs two commands:
#   make run    install what is missing, build, start Tessel
#   make test   install what is missing, build, run every test (plain and sanitized)
# Also: make bench (the benchmarks), make fuzz (libFuzzer programs, clang), make build, make clean.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN   = -G Ninja

.PHONY: run test test-plain test-asan bench fuzz build build-asan deps clean

deps:
	@scripts/deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON -DTESSEL_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	$(BUILD)/frame/tessel

# Each run gets a private runtime folder (as a desktop session would), so Qt
# has no reason to warn and tests never share sockets or buses.
test-plain: build
	@d=$$(mktemp -d) && chmod 700 "$$d" && cd $(BUILD) && \
	  XDG_RUNTIME_DIR="$$d" ctest --output-on-failure -j $(JOBS); rc=$$?; rm -rf "$$d"; exit $$rc

test-asan: build-asan
	@d=$$(mktemp -d) && chmod 700 "$$d" && cd $(ASAN_BUILD) && \
	  XDG_RUNTIME_DIR="$$d" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS); \
	  rc=$$?; rm -rf "$$d"; exit $$rc

test: test-plain test-asan

bench: build
	@set -e; for b in $(BUILD)/bench/*; do \
	  if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; "$$b" $(BENCH_ARGS); fi; done

# libFuzzer programs in build-fuzz/fuzz/; run one with e.g.
#   build-fuzz/fuzz/fuzz_NAME -max_total_time=300 fuzz/corpus/NAME
# With FUZZ_SECONDS=240 each target then runs that long on a copy of its seeds
# (FUZZ_TARGETS="a b" picks some, FUZZ_JOBS=2 at a time) and a table is printed.
fuzz: deps
	cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DTESSEL_FUZZ=ON -DTESSEL_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $$(cd fuzz && ls *.cpp | grep -v replay_main | sed 's/^/fuzz_/; s/\.cpp$$//')
	@if [ -n "$(FUZZ_SECONDS)" ]; then scripts/fuzz-run.sh build-fuzz/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS); fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
