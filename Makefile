# Entry points for a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench screenshot format clean

all: build

deps:
	@bash scripts/install-deps.sh

# Configured once; afterwards the build itself re-runs CMake when a
# CMakeLists.txt or the set of sources changes.
configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone: the tests and benchmarks are not built for a run.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vexilo
	@bash scripts/run.sh $(BUILD_DIR)/vexilo

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@bash scripts/bench.sh $(BUILD_DIR)

# The README's pictures of the main window, in docs/images/. CMake runs
# again first: a build folder configured before tools/ has no such target.
screenshot: configure
	@cmake -S . -B $(BUILD_DIR) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target screenshot
	@bash scripts/screenshot.sh $(BUILD_DIR)/tools/screenshot docs/images

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
