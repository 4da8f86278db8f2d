# Zevlon 2: `make run` builds and starts the game, `make test` builds and runs every test.
# Both first install whatever Debian packages are missing.

BUILD_DIR ?= build
PREFIX ?= /usr/local
ASAN_DIR ?= build-asan
WEB_DIR ?= build-web
WINDOWS_DIR ?= build-windows
WEB_PORT ?= 8000
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-unit test-asan test-windows bench measure measure-web measure-windows install package web web-zip serve-web windows clean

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
	$(MAKE) test-windows

# The unit and frame tests once more, under AddressSanitizer and UBSan.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DZEVLON_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS) --target unit_tests
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# The Windows game and its tests, cross-built and run under Wine: the unit
# tests, the game on Xvfb (also the Linux game's window tests, with X tools
# built for this machine) and the zip unpacked into an empty folder.
test-windows: deps
	JOBS=$(JOBS) ./tools/build-windows.sh $(WINDOWS_DIR) windows_zip unit_tests score_saver e2e_tools
	JOBS=$(JOBS) ./tools/test-windows.sh $(WINDOWS_DIR)

# Installs under $(PREFIX) (default /usr/local); DESTDIR stages the files
# elsewhere, as packagers do: make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, in $(BUILD_DIR)/packages.
package: build
	cd $(BUILD_DIR) && cpack

# The game as a web page in $(WEB_DIR)/page: index.html, zevlon2.js,
# zevlon2.wasm, the service worker sw.js, the manifest and the home-screen
# icons, to be put on any static web host. The first build also makes
# the web libraries from Debian's sources (a few minutes, then cached).
web: deps
	JOBS=$(JOBS) ./tools/build-web.sh $(WEB_DIR)

# The page packed for HTML5 game portals: $(WEB_DIR)/zevlon2-web-<version>.zip,
# index.html at its root.
web-zip: deps
	JOBS=$(JOBS) ./tools/build-web.sh $(WEB_DIR) web_zip

# Serves the page on this machine only.
serve-web: web
	@echo "Zevlon 2 in a browser: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_DIR)/page $(WEB_PORT)

# The game for 64-bit Windows: $(WINDOWS_DIR)/zevlon2-<version>-win64.zip, to be
# unpacked and played anywhere. The first build also makes the Windows
# libraries from Debian's sources (several minutes, then cached).
windows: deps
	JOBS=$(JOBS) ./tools/build-windows.sh $(WINDOWS_DIR)

bench: build
	$(BUILD_DIR)/bench/benchmarks

# The real game under Xvfb: start-up, CPU while playing and paused, frames per
# second, memory (about three minutes; best on an otherwise idle machine).
measure: build
	./bench/desktop/measure.sh $(BUILD_DIR)

# The page in Debian's Chromium: Lighthouse (mobile and desktop presets), the
# first frame against a minimal page's, the longest start-up task, the page's
# size and frames while playing (about ten minutes; best on an idle machine).
measure-web: deps
	JOBS=$(JOBS) ./bench/web/measure-web.sh $(WEB_DIR)

# Start-up to the first frame of the Windows game under Wine beside the Linux
# game's, five starts each with the median.
measure-windows: build windows
	./bench/windows/first_frame_wine.sh $(BUILD_DIR) $(WINDOWS_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WEB_DIR) $(WINDOWS_DIR)
