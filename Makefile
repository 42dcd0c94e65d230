# Entry points: `make run` and `make test` do all set-up on a fresh Debian machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
WERROR ?= $(if $(CI),ON,OFF)
# Where `make install` puts the application; DESTDIR stages it under another root.
PREFIX ?= /usr/local
DESTDIR ?=

WIN_BUILD ?= build-windows

# ccache (installed by the set-up) launches the compilers of every CMake build started from here:
# the normal, sanitizer, fuzz and Windows builds and the Windows libraries. Paths are hashed
# relative to the repository, so a fresh clone elsewhere reuses what an earlier one compiled.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
export CMAKE_C_COMPILER_LAUNCHER ?= $(CCACHE)
export CMAKE_CXX_COMPILER_LAUNCHER ?= $(CCACHE)
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= true
endif

.PHONY: all setup configure build content run check pose-sheet test test-long test-asan fuzz bench install package screenshots clean \
  subtitle-contrast voice-samples \
  setup-windows windows-deps windows windows-package test-windows

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_WERROR=$(WERROR) $(CMAKE_FLAGS)

configure: setup $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

# The characters' shared poses side by side, for looking at them; no picture of the books.
pose-sheet: build
	$(BUILD)/tools/art-books/pb-art-books --pose-sheet $(BUILD)/pose-sheet.png
	@echo "pose sheet: $(BUILD)/pose-sheet.png"

# The house rules that need no build: no layer includes a layer above it, every C++ file as
# clang-format makes it.
check: setup
	@bash scripts/check-layers.sh
	@bash scripts/check-format.sh

# `make test` leaves out the whole-application runs labelled "heavy" (CMakeLists.txt), which the
# sanitizer run checks in CI; `make test-long` runs every test.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE heavy

test-long: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, on the content of the
# normal build. intercept_tls_get_addr=0: the runtime of GCC 12 takes any thread-local block of a
# loaded library (the GL driver's) that starts 16 bytes into a page for one with a glibc 2.19
# header, reads a start and a length from the two words before it, and the leak checker then
# crashes at exit scanning that range ("Tracer caught signal 11") after a passing test, on
# whichever test the heap layout happens to put there. Since glibc 2.25 those blocks come from
# malloc, so the leak checker still sees them as heap.
SANITIZER_OPTIONS = detect_leaks=1:intercept_tls_get_addr=0
test-asan: build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_WERROR=$(WERROR) \
	  -DPB_CONTENT_DIR=$(abspath $(BUILD))/content -DPB_EMBED_DIR=$(abspath $(BUILD))/embedded \
	  -DPB_SKIP_CONTENT=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target engine_tests runtime_tests app_tests content_tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=$(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS) --timeout 900

# The readers of outside data under libFuzzer (clang), FUZZ_SECONDS each (default 20); fails on
# any finding. The decoders' libraries are built from Debian's sources (kept in build-fuzz-deps).
fuzz:
	@bash scripts/setup.sh --fuzz
	@JOBS=$(JOBS) bash scripts/fuzz.sh

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@bash scripts/bench.sh $(BUILD)

# A few lines of every language in the old voice (espeak-ng) and the new one (Pico), with their
# pace and levels, into $(BUILD)/voice-samples, for listening; not part of the content.
voice-samples: build
	$(BUILD)/tools/sound/pb-sound --voice-samples $(BUILD)/voice-samples --source .

# Every subtitle of every book in English and Arabic read off the frames of a wide phone and a
# 4:3 tablet: the ten lines that read worst, and a failure below 4.5:1 (SHOTS=DIR keeps the frames).
subtitle-contrast: build
	@bash scripts/subtitle-contrast.sh $(BUILD) $(SHOTS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, in $(BUILD)/package.
package: build
	cd $(BUILD) && cpack -G DEB -B "$(abspath $(BUILD))/package"
	@ls $(BUILD)/package/*.deb

screenshots: build
	cmake --build $(BUILD) --target screenshots

# Windows: cross-built with mingw-w64 from the libraries' Debian sources (cached in
# $(WIN_BUILD)/deps), reusing the content of the Linux build, tested under Wine.
setup-windows:
	@bash scripts/setup.sh --windows

# The libraries alone: they need nothing of the Linux build, so CI builds them beside it.
windows-deps: setup-windows
	JOBS=$(JOBS) bash scripts/windows/build-deps.sh $(WIN_BUILD)/deps

windows: build windows-deps
	JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/windows/build.sh $(WIN_BUILD) $(BUILD)

windows-package: windows
	bash scripts/windows/package.sh $(WIN_BUILD)

test-windows: windows-package
	JOBS=$(JOBS) bash scripts/windows/test.sh $(WIN_BUILD) $(BUILD)

include scripts/web/web.mk

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
	@# The cross-built libraries are kept: they take long to build and never change by our code.
	[ ! -d $(WIN_BUILD) ] || find $(WIN_BUILD) -mindepth 1 -maxdepth 1 ! -name deps -exec rm -rf {} +
