# The two commands of the README. Each installs what is missing first.
BUILD_TEST := build/test
BUILD_RUN  := build/run
BUILD_FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)

.PHONY: run test deps build-run build-test build-fuzz fuzz bench bench-startup format clean

deps:
	@tools/install-deps

build-run: deps
	@cmake -S . -B $(BUILD_RUN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD_RUN) -j $(JOBS)

run: build-run
	$(BUILD_RUN)/src/app/orlavin

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORLAVIN_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

# The fuzz targets need Clang's libFuzzer; make test runs each for a few seconds.
build-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORLAVIN_FUZZ=ON -DORLAVIN_WITH_GUI=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS)

test: build-test build-fuzz
	cd $(BUILD_TEST) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_FUZZ) && ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS on its seeds: make fuzz FUZZ_SECONDS=600
fuzz: build-fuzz
	tools/run-fuzz $(BUILD_FUZZ) seconds $(FUZZ_SECONDS)

bench: build-run
	bench/run

bench-startup: build-run
	bench/startup

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
