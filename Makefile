# Tervala client. `make run` builds and starts the client; `make test` runs every suite.
# Every target installs what it needs first (scripts/install-deps; quick when all is present).

SHELL := bash
.SHELLFLAGS := -eu -o pipefail -c
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
CMAKE_DIR := $(BUILD)/cmake
APP := $(BUILD)/Tervala.app
EXE := $(APP)/Contents/MacOS/Tervala
# Window tests and browser tests run under a virtual display when there is no real one.
XVFB := xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session --
# What the format check covers: the host's C++ (clang-format) and the front end's and benches'
# TypeScript, JavaScript, CSS and JSON (Prettier; .prettierignore leaves out generated files).
CPP_FILES := git ls-files 'desktop/*.cpp' 'desktop/*.h' 'desktop/*.hpp' 'desktop/*.cc' 'bench/*.cpp' 'bench/*.h'
WEB_FILES := git ls-files 'frontend/*' 'bench/*' | grep -E '\.(ts|tsx|js|mjs|mts|cjs|css|json)$$' | grep -v 'package-lock\.json$$'
PRETTIER := frontend/node_modules/.bin/prettier --ignore-path .prettierignore

.PHONY: all deps frontend host build run install uninstall release test test-format test-frontend test-host test-e2e bench mutate format clean

all: build

deps:
	@scripts/install-deps

frontend: deps
	cd frontend && npm run --silent build

host: deps frontend
	cmake -S . -B $(CMAKE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(CMAKE_DIR) -j $(JOBS)

build: host

# The display is checked first so that a machine without one is told at once, before any build.
run:
	@if [[ -z "$${DISPLAY:-}" && -z "$${WAYLAND_DISPLAY:-}" ]]; then \
	  echo "make run: no display (DISPLAY is not set). Start it from a desktop session, or under a virtual display: xvfb-run -a make run" >&2; \
	  exit 1; \
	fi
	@$(MAKE) --no-print-directory build
	$(EXE)

# Installs the client as a desktop application for this user ($$XDG_DATA_HOME, default
# ~/.local/share), or for everyone with PREFIX (sudo make install PREFIX=/usr/local).
install: build
	@scripts/linux-install install $(APP)

uninstall:
	@scripts/linux-install uninstall

# A signed release of this version in build/release/, checked by installing it from loopback:
# make release RELEASE_KEY=path/to/release.key [NOTES="what changed"]
release:
	@[[ -n "$(RELEASE_KEY)" && -r "$(RELEASE_KEY)" ]] || { echo "make release: no readable key file; give the release private key: make release RELEASE_KEY=path" >&2; exit 1; }
	@$(MAKE) --no-print-directory build
	@scripts/release --key "$(RELEASE_KEY)" $(if $(NOTES),--notes "$(NOTES)")

test: build test-format test-frontend test-host test-e2e
	@echo "make test: every suite passed"

test-format: deps
	@files=$$($(CPP_FILES)); \
	if [[ -n "$$files" ]]; then clang-format --dry-run --Werror $$files; fi
	@echo "clang-format: clean"
	@rc=0; unformatted=$$($(PRETTIER) --list-different $$($(WEB_FILES))) || rc=$$?; \
	if ((rc > 1)); then echo "prettier: failed (exit $$rc)" >&2; exit $$rc; fi; \
	if [[ -n "$$unformatted" ]]; then \
	  echo "prettier: these files are not formatted (make format formats them):" >&2; \
	  echo "$$unformatted" | sed 's/^/  /' >&2; exit 1; \
	fi
	@echo "prettier: clean"

test-frontend: deps
	cd frontend && npm run --silent typecheck && npm run --silent lint && npx vitest run

test-host: host
	$(XVFB) ctest --test-dir $(CMAKE_DIR) --output-on-failure -j $(JOBS)

test-e2e: frontend
	cd frontend && $(XVFB) npx vitest run --config vitest.e2e.config.ts

# Mutation testing of the modules where a fault costs most (frontend/stryker.config.mjs): slow,
# so not part of `make test`; run it after changing one of those modules or its tests.
mutate: deps
	cd frontend && npx stryker run

bench: build
	@for b in bench/*/run; do echo "== $$b"; $(XVFB) "$$b"; done

format: deps
	$(CPP_FILES) | xargs -r clang-format -i
	$(WEB_FILES) | xargs -r $(PRETTIER) --write --log-level warn

clean:
	rm -rf $(BUILD) frontend/dist
