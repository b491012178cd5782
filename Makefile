# The two entry points: `make run` plays the game, `make test` runs the whole suite.
# `make web` builds the browser version into build/web/, `make web-test` plays it in headless chromium.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=

.PHONY: deps configure build run test bench clean web-deps web web-test

deps:
	./scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD)/marksman $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS) --label-exclude soak

bench: build
	for b in $(BUILD)/bench/*_bench; do $$b; done

# The libraries for wasm are built once into a cache (see scripts/web/build-deps).
web-deps:
	./scripts/install-deps --web
	JOBS=$(JOBS) ./scripts/web/build-deps

web: web-deps
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

web-test: web
	./tests/web/run

clean:
	rm -rf build
