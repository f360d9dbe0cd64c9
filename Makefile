# The two commands of the README.
JOBS ?= $(shell nproc)

.PHONY: run test deps

deps:
	bash scripts/install-deps

run: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)
	rm -rf build/run/SampleDam
	mkdir -p build/run
	cp -r examples/SampleDam build/run/SampleDam
	cd build/run/SampleDam && ../../bin/OrvaneSim SampleDam.OVC
	@echo
	@cat build/run/SampleDam/SampleDam.OUT
	@echo
	@echo "Outputs of the example run are in build/run/SampleDam/ (listing: SampleDam.OUT)"

test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)
