# The two entry points: `make run` and `make test`. Everything else is CMake.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (continuous integration does).
WERROR ?= OFF
# Lets ccache, when installed, reuse objects between clones in other folders.
export CCACHE_BASEDIR := $(CURDIR)
# Debug information names the build folder; leaving it out of the hash lets clones share objects.
export CCACHE_NOHASHDIR := true

# make install [PREFIX=/usr/local] [DESTDIR=/staging/folder]
PREFIX ?= /usr/local
ASAN_BUILD_DIR ?= build-asan
# The fuzzing build and how long each fuzz target runs in `make fuzz`.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 15

.PHONY: run test build configure bootstrap bench fuzz format-check clean install test-asan

run: build
	@scripts/launch.sh $(BUILD_DIR)/src/app/quorvant

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: bootstrap
	@test -f $(BUILD_DIR)/build.ninja || \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUORVANT_WERROR=$(WERROR)

bootstrap:
	@scripts/bootstrap.sh

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer: any report fails
# the test that made it. Leaks of the libraries under the program are in tests/sanitizer/.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp

test-asan: bootstrap
	@test -f $(ASAN_BUILD_DIR)/build.ninja || \
		cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUORVANT_SANITIZE=ON
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== engine against the floor"
	@scripts/bench_ratios.sh $(BUILD_DIR)

# Every reader of outside bytes under libFuzzer and the sanitizers, a few minutes in all; fails on
# any finding. Its own clang build, never part of `make test`.
fuzz:
	@scripts/bootstrap.sh fuzz
	@test -f $(FUZZ_DIR)/build.ninja || \
		cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DCMAKE_CXX_COMPILER=clang++-14 -DQUORVANT_FUZZ=ON -DQUORVANT_WERROR=$(WERROR)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@scripts/run_fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Every tracked C++ file as clang-format (the .clang-format at the root) would write it.
format-check: bootstrap
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_DIR)
