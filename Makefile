# Day-to-day targets over CMake; "sh setup.sh run|test" also installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
# Every build folder made here, for "make clean"; each section adds its own.
BUILD_DIRS = $(BUILD)

.PHONY: all build run test test-main clean

all: build

build:
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: needs none of the tests' tools.
run:
	cmake -S . -B $(BUILD) -DTESSOVAR_REQUIRE_ALL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tessovar
	$(BUILD)/tessovar

# Every test suite; each adds itself with a line "test: test-<name>". The test builds require
# every test's tools, so that a missing one stops the run instead of leaving its tests out.
test: test-main

TEST_CONFIGURE = -DBUILD_TESTING=ON -DTESSOVAR_REQUIRE_ALL_TESTS=ON

test-main:
	cmake -S . -B $(BUILD) $(TEST_CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The program built without X11 (-DTESSOVAR_X11=OFF), in a small Debug build of its own: it
# must not need libxcb, and the window suites pass on Qt's offscreen platform.
NO_X11_BUILD ?= build-no-x11
BUILD_DIRS += $(NO_X11_BUILD)
NO_X11_SUITES = tst_lookup_window tst_delay_window tst_window_layout tst_window_placement tst_window_colours
.PHONY: test-no-x11

test: test-no-x11

test-no-x11:
	cmake -S . -B $(NO_X11_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DTESSOVAR_X11=OFF $(TEST_CONFIGURE)
	cmake --build $(NO_X11_BUILD) -j $(JOBS) --target tessovar $(NO_X11_SUITES)
	! readelf -d $(NO_X11_BUILD)/tessovar | grep -i 'NEEDED.*libxcb'
	ctest --test-dir $(NO_X11_BUILD) --output-on-failure -j $(JOBS) -R '^($(shell echo $(NO_X11_SUITES) | tr ' ' '|'))$$'

# The Debian package, built in a folder of its own with Debian's hardening flags, and dated
# by the changelog so that two builds of the same source give the same package. Paths of the
# build folder are mapped to one name in what the compiler writes. The second build is made as
# another clone would make it: from a copy of this one in a folder whose name holds a blank, so
# that each check of the package also builds it from such a path. Its build folder lies in the
# copy as the first lies here, since moc includes the headers by their path relative to the
# build folder.
PKG_BUILD ?= build-pkg
PKG_BUILD_AGAIN = $(PKG_BUILD)-again
PKG_CLONE_AGAIN = $(PKG_BUILD_AGAIN)/another clone
BUILD_DIRS += $(PKG_BUILD) $(PKG_BUILD_AGAIN)
.PHONY: package test-package screenshot

package test-package: export SOURCE_DATE_EPOCH = $(shell dpkg-parsechangelog -l packaging/debian/changelog -STimestamp)
package test-package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all

# The clone's path is mapped to "." as dpkg-buildflags maps it, which it leaves out for a path
# that holds a blank, and the build folder's to "build"; both are quoted inside the compiler
# flags, which the build runs through a shell.
define build_package
	cmake -S . -B "$(1)" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS) '-ffile-prefix-map=$$(pwd -P)=.' '-ffile-prefix-map=$$(realpath -m "$(1)")=build'" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build "$(1)" --target tessovar -j $(JOBS)
	rm -f "$(1)"/*.deb
	cd "$(1)" && cpack
endef

package:
	$(call build_package,$(PKG_BUILD))

test: test-package

# The package built a second time, from a copy of the clone elsewhere, must come out identical.
# The test's tools are checked before either build.
.PHONY: test-package-tools
test-package-tools:
	cmake -P packaging/debian/TestPackageTools.cmake

test-package: test-package-tools package
	rm -rf "$(PKG_CLONE_AGAIN)"
	mkdir -p "$(PKG_CLONE_AGAIN)"
	git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$(PKG_CLONE_AGAIN)"
	$(MAKE) -C "$(PKG_CLONE_AGAIN)" package PKG_BUILD=$(PKG_BUILD)
	sh packaging/debian/test-package.sh "$(PKG_BUILD)" "$(PKG_CLONE_AGAIN)/$(PKG_BUILD)"

screenshot: package
	sh packaging/debian/take-screenshot.sh "$(PKG_BUILD)"

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer; the first
# report of either stops the run.
ASAN_BUILD ?= build-asan
BUILD_DIRS += $(ASAN_BUILD)
# The sanitizers read a quoted value whole, blanks included.
SANITIZER_ENV = LSAN_OPTIONS="suppressions='$(CURDIR)/cmake/lsan.supp'" \
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
.PHONY: test-asan

test: test-asan

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESSOVAR_SANITIZE=ON $(TEST_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The Windows program: one 64-bit tessovar.exe with Qt and the MinGW runtime linked in,
# cross-built against a static Qt for Windows that the first build makes from Debian's source
# into a cache outside the clone (packaging/windows/build-qt-windows.sh), and its zip, with the
# source of Qt and of the program beside it (packaging/windows/add-sources.sh). Its tests, rules and
# window suites, the clipboard as Windows holds it, and the program as a user meets it, run
# under Wine on an X display of their own (tests/windows/run.sh); the zip, made a second time
# as another machine would make it (packaging/windows/build-windows-elsewhere.sh: from a copy of the clone
# in a folder whose name holds a blank, another home folder, another umask), must come out
# identical (packaging/windows/test-package.sh); and the program and the zip, rebuilt from the
# release files alone by the directions published beside the zip, in a folder outside the clone
# and with no Qt cache, so that Qt is built again, must be those released
# (packaging/windows/test-rebuild.sh). The builds run JOBS jobs at once.
WINDOWS_BUILD ?= build-windows
WINDOWS_BUILD_AGAIN = $(WINDOWS_BUILD)-again
BUILD_DIRS += $(WINDOWS_BUILD) $(WINDOWS_BUILD_AGAIN)
.PHONY: windows package-windows test-windows

windows package-windows test-windows bench-windows: export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)

windows:
	sh packaging/windows/build-windows.sh "$(WINDOWS_BUILD)" OFF tessovar

package-windows: windows
	sh packaging/windows/make-zip.sh "$(WINDOWS_BUILD)"
	sh packaging/windows/add-sources.sh "$(WINDOWS_BUILD)"

test: test-windows

test-windows: package-windows
	sh packaging/windows/build-windows-elsewhere.sh "$(WINDOWS_BUILD_AGAIN)"
	sh packaging/windows/test-package.sh "$(WINDOWS_BUILD)" "$(WINDOWS_BUILD_AGAIN)/another clone/build-windows"
	sh packaging/windows/test-rebuild.sh "$(WINDOWS_BUILD)"
	sh packaging/windows/build-windows.sh "$(WINDOWS_BUILD)" ON all
	sh tests/windows/run.sh "$(WINDOWS_BUILD)"

# Everything a version publishes, in dist/: the Debian package, the Windows zip with the source of
# Qt and of the program that lie beside it, the version's notes cut from CHANGELOG.md, and
# SHA256SUMS over them all (packaging/release/make-release.sh). "make test" makes the release
# twice more, from the two builds of the package and of the zip that test-package and
# test-windows made, and requires the two to be the same, byte for byte
# (packaging/release/test-release.sh). The second zip's copy of the clone is no Git repository:
# the program's source archive beside that zip is made from this clone, as beside the first.
DIST ?= dist
RELEASE_BUILD ?= build-release
BUILD_DIRS += $(DIST) $(RELEASE_BUILD)
.PHONY: release test-release

release: package package-windows
	sh packaging/release/make-release.sh "$(DIST)" "$(PKG_BUILD)" "$(WINDOWS_BUILD)"

test: test-release

test-release: test-package test-windows
	sh packaging/windows/add-sources.sh "$(WINDOWS_BUILD_AGAIN)/another clone/build-windows"
	sh packaging/release/make-release.sh "$(RELEASE_BUILD)/dist" "$(PKG_BUILD)" "$(WINDOWS_BUILD)"
	sh packaging/release/make-release.sh "$(RELEASE_BUILD)/dist again" "$(PKG_CLONE_AGAIN)/$(PKG_BUILD)" \
	    "$(WINDOWS_BUILD_AGAIN)/another clone/build-windows"
	sh packaging/release/test-release.sh "$(RELEASE_BUILD)/dist" "$(RELEASE_BUILD)/dist again"

# The forge's workflow files (.github/workflows/) checked against the schema of such files by
# action-validator, which "sh setup.sh test" installs from npm at the version that
# tests/workflows/package-lock.json pins; broken workflows beside it must fail the check.
.PHONY: test-workflows

test: test-workflows

test-workflows:
	sh tests/workflows/check-workflows.sh

# The fuzz targets of fuzz/, built by clang with both sanitizers. "make test" runs each for
# FUZZ_SECONDS; "make fuzz" runs them for ten minutes each, or as long as FUZZ_SECONDS says.
FUZZ_BUILD ?= build-fuzz
BUILD_DIRS += $(FUZZ_BUILD)
FUZZ_CXX ?= clang++
FUZZ_SECONDS ?= 20
# make test runs the same inputs each time (as many as the machine gets through), so that a
# failure there replays; make fuzz explores from a new seed each time.
FUZZ_SEED ?= 1
FUZZ_TARGETS = fuzz_number_reading fuzz_delay_request fuzz_search fuzz_text_box
.PHONY: fuzz-build fuzz test-fuzz

fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DBUILD_TESTING=OFF -DTESSOVAR_SANITIZE=ON -DTESSOVAR_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

test: test-fuzz

fuzz: FUZZ_SECONDS = 600
fuzz: FUZZ_SEED = 0
test-fuzz fuzz: fuzz-build
	$(SANITIZER_ENV) FUZZ_SEED=$(FUZZ_SEED) sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# A megabyte pasted into each input box of the window: how long it takes to handle and to show.
GIANT_INPUT_BUILD ?= build-giant-input
BUILD_DIRS += $(GIANT_INPUT_BUILD)
.PHONY: bench-giant-input

bench: bench-giant-input

bench-giant-input:
	cmake -S . -B $(GIANT_INPUT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	    -DTESSOVAR_GIANT_INPUT_BENCH=ON
	cmake --build $(GIANT_INPUT_BUILD) -j $(JOBS) --target giant_input_bench
	$(GIANT_INPUT_BUILD)/bench/giant-input/giant_input_bench

# Start-up against the toolkit's floor and the time of each keystroke, in a release build of
# its own on an X display of its own; prints the medians beside the targets.
BENCH_BUILD ?= build-bench
BUILD_DIRS += $(BENCH_BUILD)
.PHONY: bench bench-responsiveness

bench: bench-responsiveness

bench-responsiveness:
	cmake -S . -B "$(BENCH_BUILD)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSOVAR_RESPONSIVENESS_BENCH=ON
	cmake --build "$(BENCH_BUILD)" -j $(JOBS) --target tessovar floor_window first_frame keystroke_bench
	sh bench/responsiveness/run.sh "$(BENCH_BUILD)"

# The Windows program's start-up against the same floor built for Windows, both under Wine, timed
# by the first_frame of the Linux benchmark's build.
WINDOWS_BENCH_BUILD ?= build-windows-bench
BUILD_DIRS += $(WINDOWS_BENCH_BUILD)
.PHONY: bench-windows

bench: bench-windows

bench-windows:
	cmake -S . -B "$(BENCH_BUILD)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSOVAR_RESPONSIVENESS_BENCH=ON
	cmake --build "$(BENCH_BUILD)" -j $(JOBS) --target first_frame
	sh packaging/windows/build-windows.sh "$(WINDOWS_BENCH_BUILD)" OFF -DTESSOVAR_RESPONSIVENESS_BENCH=ON tessovar floor_window
	sh bench/responsiveness/run-wine.sh "$(WINDOWS_BENCH_BUILD)" "$(BENCH_BUILD)"

clean:
	rm -rf $(BUILD_DIRS)
