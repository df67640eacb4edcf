# Thin wrapper over the CMake presets. Every target installs what is missing first.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
ARGS ?=

.PHONY: deps build run test test-sanitize bench bench-peers fuzz format format-check clean art icons sounds install deb

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/default/orin-chat $(ARGS)

test: build
	@ctest --preset default -j $(JOBS)

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

bench: build
	@for b in build/default/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets: `make fuzz` runs all (two minutes in all); `make fuzz TARGET=script_parse
# SECONDS=600` runs one.
fuzz: deps
	@JOBS=$(JOBS) bash scripts/fuzz.sh $(if $(SECONDS),-s $(SECONDS)) $(TARGET)

# The engine's story speed against the logic-only peer runtime, in one run, as a ratio.
bench-peers: build
	@bash scripts/bench-peers.sh

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

# Installs the game, its content, desktop entry, icons, store metadata and manual page under PREFIX.
install: build
	@cmake --install build/default --prefix $(PREFIX)

# Builds the Debian package build/default/orin-chat_<version>-1_<arch>.deb.
deb: build
	@cd build/default && cpack -G DEB

# Redraws every picture under content/Art/Story (same bytes on every run).
art:
	@bash scripts/install-deps.sh --art
	@/usr/bin/python3 scripts/make-art.py

# Redraws the application icon in every size under packaging/icons/hicolor.
icons:
	@bash scripts/install-deps.sh --art
	@/usr/bin/python3 scripts/make-art.py --icons packaging/icons

# Synthesises the interface sounds under content/Audio (same bytes on every run).
sounds:
	@bash scripts/install-deps.sh --art
	@/usr/bin/python3 scripts/make-sounds.py

clean:
	rm -rf build
