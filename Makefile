# The two commands of the README.
JOBS ?= $(shell nproc)

.PHONY: run test test-thread deps

deps:
	bash scripts/install-deps

run: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS) --target orvane_programs
	rm -rf build/run/SampleDam
	mkdir -p build/run
	cp -r examples/SampleDam build/run/SampleDam
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "Opening build/run/SampleDam/SampleDam.OVC in OrvaneB"; \
	  cd build/run/SampleDam && ../../bin/OrvaneB SampleDam.OVC; \
	else \
	  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): running OrvaneSim on the example instead of OrvaneB."; \
	  cd build/run/SampleDam && ../../bin/OrvaneSim SampleDam.OVC && echo && cat SampleDam.OUT && echo && \
	  echo "Outputs of the example run are in build/run/SampleDam/ (listing: SampleDam.OUT)"; \
	fi

test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON
	cmake --build build-test -j $(JOBS)
	# The Qt test programs (label qt) are run once more after a failure: LeakSanitizer's tracer
	# crashed now and then at their exit, stopping a thread of Qt's pool that was still ending
	# (Qt's threads are detached: the pool's wait returns before they are gone). The test platform
	# now waits for them at exit (gui/platform/testing.cpp); the retry stays for these programs
	# only, as the threads are Qt's. Every other test program fails on its first failure.
	cd build-test && { ctest --output-on-failure -j $(JOBS) -LE qt; a=$$?; \
	  ctest --output-on-failure -j $(JOBS) -L qt --repeat until-pass:2; b=$$?; \
	  [ $$a -eq 0 ] && [ $$b -eq 0 ]; }

# ThreadSanitizer run of the tests that drive the parallel code (the parallel loop and the crest
# flow on several threads, the simulator's end-to-end runs). Run by hand; `make test` keeps the
# address and undefined-behaviour sanitizers. The parallel runtime's library is built without the
# sanitizer: the calls it makes are left unchecked (sim/common/parallel.tsan.supp).
test-thread: deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS) --target simcommon_tests breach_tests OrvaneSim
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/sim/common/parallel.tsan.supp" ctest --output-on-failure -j $(JOBS) -R '^(simcommon_tests|breach_tests)$$'
