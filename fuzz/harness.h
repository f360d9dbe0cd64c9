// Shared pieces of the fuzzing harnesses: each harness defines LLVMFuzzerTestOneInput over one
// reader of outside input. Built with clang and -DORVANE_FUZZ=ON they are libFuzzer programs;
// otherwise replay_main.cpp replays corpus files through the same function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The input cut into at most n parts at each line "~~~~" (the files of a harness that reads
// several); a part the input does not reach is absent.
std::vector<std::optional<std::string_view>> Parts(std::string_view text, std::size_t n);

// Writes each present part to its name (a path relative to the scratch folder; folders made as
// needed) after removing the files of an earlier input; an absent part makes no file.
void WriteInputs(const std::vector<std::pair<std::string, std::optional<std::string_view>>>& files);

// Input a program accepts but works on for seconds (table rows walked against each other at
// every time step) finds little and makes the fuzzer's time limit meaningless. A harness sizes
// its input with the program's own counting pass and feeds it only when the product of the
// counts that drive the work stays within `cap` (counts below 1 count as 1). The program itself
// still takes such input: only what the harness feeds is capped.
bool WithinWork(std::initializer_list<std::int64_t> counts, std::int64_t cap);

// The inputs WithinWork has turned away in this process.
std::size_t SkippedInputs();

// Sends standard output to /dev/null: the programs write their console lines there, and the
// fuzzer reports on standard error.
void SilenceStdout();

}  // namespace orvane::fuzz
