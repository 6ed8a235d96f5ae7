# Day-to-day targets over CMake; "sh setup.sh run|test" also installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test test-main clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tessovar

# Every test suite; each adds itself with a line "test: test-<name>".
test: test-main

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Debian package, built in a folder of its own with Debian's hardening flags.
PKG_BUILD ?= build-pkg
.PHONY: package test-package screenshot

package:
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PKG_BUILD) --target tessovar -j $(JOBS)
	rm -f $(PKG_BUILD)/*.deb
	cd $(PKG_BUILD) && cpack

test: test-package

test-package: package
	sh packaging/test-package.sh $(PKG_BUILD)

screenshot: package
	sh packaging/take-screenshot.sh $(PKG_BUILD)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer; the first
# report of either stops the run.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
.PHONY: test-asan

test: test-asan

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESSOVAR_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The fuzz targets of fuzz/, built by clang with both sanitizers. "make test" runs each for
# FUZZ_SECONDS; "make fuzz" runs them for ten minutes each, or as long as FUZZ_SECONDS says.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_TARGETS = fuzz_number_reading fuzz_delay_request fuzz_search
.PHONY: fuzz-build fuzz test-fuzz

fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTESSOVAR_SANITIZE=ON -DTESSOVAR_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

test: test-fuzz

fuzz: FUZZ_SECONDS = 600
test-fuzz fuzz: fuzz-build
	$(SANITIZER_ENV) sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# A megabyte pasted into each input box of the window: how long it takes to handle and to show.
GIANT_INPUT_BUILD ?= build-giant-input
.PHONY: bench-giant-input

bench: bench-giant-input

bench-giant-input:
	cmake -S . -B $(GIANT_INPUT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSOVAR_GIANT_INPUT_BENCH=ON
	cmake --build $(GIANT_INPUT_BUILD) -j $(JOBS) --target giant_input_bench
	$(GIANT_INPUT_BUILD)/bench/giant-input/giant_input_bench

# Start-up against the toolkit's floor and the time of each keystroke, in a release build of
# its own on an X display of its own; prints the medians beside the targets.
BENCH_BUILD ?= build-bench
.PHONY: bench bench-responsiveness

bench: bench-responsiveness

bench-responsiveness:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSOVAR_RESPONSIVENESS_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tessovar floor_window first_frame keystroke_bench
	sh bench/responsiveness/run.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD)
