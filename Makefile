# The two commands of the README. Each installs what is missing first.
BUILD_TEST    := build/test
BUILD_RUN     := build/run
BUILD_FUZZ    := build/fuzz
BUILD_PACKAGE := build/package
BUILD_CLANG   := build/clang
BUILD_LINT    := build/lint
FUZZ_SECONDS  ?= 60
JOBS          ?= $(shell nproc)
# Warnings turn into errors only where asked for: make test always asks, CI
# asks of the package and Clang builds too (make package WARNINGS_AS_ERRORS=ON).
WARNINGS_AS_ERRORS ?= OFF

.PHONY: run test test-browser screenshots test-windows package-windows deps configure-run build-run build-test build-fuzz fuzz demo package clang-build lint bench bench-startup format clean

deps:
	@tools/install-deps

configure-run: deps
	@cmake -S . -B $(BUILD_RUN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null

build-run: configure-run
	@cmake --build $(BUILD_RUN) -j $(JOBS)

run: build-run
	$(BUILD_RUN)/src/app/orlavin

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORLAVIN_SANITIZE=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

# The fuzz targets need Clang's libFuzzer; make test runs each for a few seconds.
build-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORLAVIN_FUZZ=ON -DORLAVIN_WITH_GUI=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS)

test: build-test build-fuzz
	cd $(BUILD_TEST) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_FUZZ) && ctest --output-on-failure -j $(JOBS)

# Modern pages of a Create over the samples checked in headless Chromium, by
# the Nu HTML checker and axe-core (tests/browser); installs what it needs.
test-browser: configure-run
	@cmake --build $(BUILD_RUN) -j $(JOBS) --target orlavin-batch
	tests/browser/run $(BUILD_RUN)/src/batch/orlavin-batch

# The same checks, then the screenshots of modern pages in docs/screenshots.
screenshots: configure-run
	@cmake --build $(BUILD_RUN) -j $(JOBS) --target orlavin-batch
	tests/browser/run $(BUILD_RUN)/src/batch/orlavin-batch --screenshots docs/screenshots

# The core, orlavin-batch and their tests built for Windows and run under Wine,
# and the MSI of that build installed and uninstalled under Wine.
test-windows:
	@JOBS=$(JOBS) tools/test-windows

# The MSI of a Release build for Windows, per user: build/package-windows/orlavin-VERSION.msi
package-windows:
	@JOBS=$(JOBS) tools/package-windows

# Each fuzz target for FUZZ_SECONDS on its seeds: make fuzz FUZZ_SECONDS=600
fuzz: build-fuzz
	tools/run-fuzz $(BUILD_FUZZ) seconds $(FUZZ_SECONDS)

# The samples in a new temporary folder, with settings of their own.
demo: configure-run
	@cmake --build $(BUILD_RUN) -j $(JOBS) --target orlavin-batch
	@tools/demo $(BUILD_RUN)/src/batch/orlavin-batch samples

# A Debian package of a Release build with Debian's hardening flags, in build/package.
package: deps
	@tools/install-deps dpkg-dev file
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(BUILD_PACKAGE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS) \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(BUILD_PACKAGE) -j $(JOBS)
	@cd $(BUILD_PACKAGE) && cpack >/dev/null
	@ls $(BUILD_PACKAGE)/*.deb

# A Release build with Clang, warnings as errors, and its tests.
clang-build: deps
	@CXX=clang++ cmake -S . -B $(BUILD_CLANG) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS)
	cd $(BUILD_CLANG) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# clang-tidy with the checks chosen in .clang-tidy, over src/.
lint: deps
	@tools/lint $(BUILD_LINT)

bench: build-run
	bench/run

bench-startup: build-run
	bench/startup

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
