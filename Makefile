# Quibs — the everyday commands. Every target installs the Debian packages it needs first.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
# Tests the sanitizer run leaves to `make test`: the levels played without input check game rules, not
# memory (the solution and losing replays still run sanitized), and the asset generator is Python.
SANITIZE_SKIP ?= WithoutInput|AssetGenerator\.
# Frames of each level that `make bench` measures with bench/frames.
BENCH_FRAMES ?= 300
# Seconds of each fuzz target in `make fuzz-smoke`.
FUZZ_SECONDS ?= 60
# Kills of `make crashtest`, frames of `make soak`.
CRASH_KILLS ?= 1000
SOAK_FRAMES ?= 1000000

# The browser build (docs/web.md): its folder, and the address `make run-web` serves it on.
WEB_BUILD ?= build-web
WEB_PORT ?= 8480
# The packaged emscripten runs with Debian's python3 and finds its JavaScript tools in Debian's node modules.
WEB_ENV = PATH=/usr/bin:$$PATH NODE_PATH=/usr/share/nodejs

.PHONY: all deps build release run test sanitize sanitize-clang bench fuzz fuzz-smoke crashtest soak assets format format-check clean \
	web run-web test-web test-web-all

all: build

deps:
	@./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIBS_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBS_TESTS=OFF -DQUIBS_BENCH=OFF
	cmake --build build-release -j $(JOBS)

run: release
	@if [ -x build-release/host/quibs ]; then \
	  if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "No display: running under Xvfb"; xvfb-run -a -s "-screen 0 1280x1024x24" build-release/host/quibs $(ARGS); \
	  else build-release/host/quibs $(ARGS); fi; \
	else echo "The host program 'quibs' is not built yet (host/ is missing): the engine library built."; fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIBS_SANITIZE=ON -DQUIBS_BENCH=OFF
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && QUIBS_SANITIZED=1 ctest --output-on-failure -j $(JOBS) --timeout 900 $(if $(SANITIZE_SKIP),-E '$(SANITIZE_SKIP)')

# The same suite built by clang, which also checks integer conversions that lose value (not in CI:
# a second sanitized build of everything).
sanitize-clang: deps
	CC=clang CXX=clang++ cmake -S . -B build-sanitize-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIBS_SANITIZE=ON -DQUIBS_SANITIZE_CONVERSIONS=ON -DQUIBS_BENCH=OFF
	cmake --build build-sanitize-clang -j $(JOBS)
	cd build-sanitize-clang && QUIBS_SANITIZED=1 ctest --output-on-failure -j $(JOBS) --timeout 900 $(if $(SANITIZE_SKIP),-E '$(SANITIZE_SKIP)')

# Neither is part of CI (docs/RELIABILITY.md): the game killed while it saves, and a long random run.
crashtest: build
	./scripts/crashtest --program $(BUILD)/host/quibs --kills $(CRASH_KILLS)

soak: deps
	CC=clang CXX=clang++ cmake -S . -B build-sanitize-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIBS_SANITIZE=ON -DQUIBS_SANITIZE_CONVERSIONS=ON -DQUIBS_BENCH=OFF
	cmake --build build-sanitize-clang -j $(JOBS) --target quibs
	./scripts/soak --program build-sanitize-clang/host/quibs --frames $(SOAK_FRAMES)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBS_TESTS=OFF -DQUIBS_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@set -e; for b in build-bench/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; \
	  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$$b"; done
	@echo "== build-bench/bench/dambreak (scripts/liquids-table --write puts it in docs/PERFORMANCE.md)"
	@./scripts/liquids-table
	@echo "== build-bench/bench/frames on every level (scripts/frames-table --write puts it in docs/PERFORMANCE.md)"
	@./scripts/frames-table --frames $(BENCH_FRAMES)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIBS_FUZZ=ON -DQUIBS_TESTS=OFF -DQUIBS_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

fuzz-smoke: fuzz
	@set -e; for f in build-fuzz/fuzz/fuzz_*; do [ -x "$$f" ] || continue; echo "== $$f"; \
	  name=$$(basename $$f | sed 's/^fuzz_//'); mkdir -p build-fuzz/corpus/$$name; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$name fuzz/corpus/$$name; done

web: deps
	@prefix=$$(./scripts/install-web-deps) && \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBS_WEB_PREFIX=$$prefix && \
	  $(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/web/ (make run-web serves it)"

run-web: web
	@echo "Quibs in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/web

# The page in headless Chromium against the desktop program (scripts/test-web): a representative
# few replays and the pictures; test-web-all plays every shipped solution replay.
test-web: web build
	/usr/bin/python3 scripts/test-web

test-web-all: web build
	/usr/bin/python3 scripts/test-web --all

assets: deps
	/usr/bin/python3 tools/assetgen/assetgen.py --contact-sheet docs/assets.png

SOURCES = find engine Classes host tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null

format:
	$(SOURCES) | xargs -r clang-format -i

format-check: deps
	$(SOURCES) | xargs -r clang-format --dry-run -Werror

clean:
	rm -rf build build-release build-sanitize build-sanitize-clang build-bench build-fuzz $(WEB_BUILD)
