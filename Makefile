# Zevlon 2: `make run` builds and starts the game, `make test` builds and runs every test.
# Both first install whatever Debian packages are missing.

BUILD_DIR ?= build
PREFIX ?= /usr/local
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-unit test-asan bench install package clean

all: build

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/zevlon2

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

# The unit and frame tests once more, under AddressSanitizer and UBSan.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DZEVLON_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS) --target unit_tests
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# Installs under $(PREFIX) (default /usr/local); DESTDIR stages the files
# elsewhere, as packagers do: make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, in $(BUILD_DIR)/packages.
package: build
	cd $(BUILD_DIR) && cpack

bench: build
	$(BUILD_DIR)/bench/benchmarks

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
