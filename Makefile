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

clean:
	rm -rf $(BUILD)
