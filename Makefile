# A newcomer's two commands: `make run` and `make test`. Both install what is
# missing (Debian packages), then build with the CMake presets.
PRESET ?= $(if $(CI),ci,dev)
BUILD := build/$(PRESET)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR ?= $(HOME)/.cache/ccache
# Paths relative to the build folder, so that several checkouts share the cache.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)

.PHONY: all deps build run test bench reliability fuzz clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/build.ninja
	cmake --build --preset $(PRESET)

# The first run builds the demo installation into the database setup.INI names.
run: build
	@mkdir -p run
	@[ -f run/setup.INI ] || cp data/setup.INI run/setup.INI
	cd run && ../$(BUILD)/bin/pos-sim --setup . demo --if-empty
	cd run && ../$(BUILD)/bin/Manager

test: build
	scripts/test.sh $(BUILD)

bench: build
	scripts/bench.sh $(BUILD)

# The long crash and concurrency runs on both engines (scripts/reliability.sh).
reliability: build
	scripts/reliability.sh $(BUILD)

# The parsers fuzzed for ten minutes each (FUZZ_SECONDS=n for another time).
FUZZ_SECONDS ?= 600
fuzz: deps
	scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
