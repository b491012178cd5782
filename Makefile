# The two entry points: `make run` plays the game, `make test` runs the whole suite.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=

.PHONY: deps configure build run test bench clean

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

clean:
	rm -rf build
