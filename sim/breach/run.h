// Entry point of the dam breach simulator OrvaneSim.
#pragma once

#include <span>
#include <string>

namespace orvane::breach {

// One run on the command-line arguments (program name excluded). Always returns 0, the exit
// status of the program.
int run(std::span<const std::string> args);

// The same from main's arguments.
int run(int argc, char** argv);

}  // namespace orvane::breach
