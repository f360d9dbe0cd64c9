// Shared pieces of the fuzzing harnesses: each harness defines LLVMFuzzerTestOneInput over one
// reader of outside input. Built with clang and -DORVANE_FUZZ=ON they are libFuzzer programs;
// otherwise replay_main.cpp replays corpus files through the same function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::fuzz {

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A private scratch folder of this process, made at the first call and removed at exit.
const std::filesystem::path& ScratchDir();

// Writes the input to NAME in the scratch folder (outputs of an earlier input there are
// removed first) and returns its path.
std::filesystem::path WriteInput(const std::string& name, std::string_view text);

// Sends standard output to /dev/null: the programs write their console lines there, and the
// fuzzer reports on standard error.
void SilenceStdout();

}  // namespace orvane::fuzz
