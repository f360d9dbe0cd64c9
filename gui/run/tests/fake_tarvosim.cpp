// A stand-in for the spillway erosion simulator in the run tests: it appends its input path to
// "tarvo.log" in its folder and writes a 30-line summary beside the deck (".DIS"), unless the
// deck's file name is listed in the folder's "skip.txt". Like the real one it leaves the six
// graph files of the deck's name (".DG1" to ".DG6") in its own folder. When the folder holds
// "slow.txt", each run takes a tenth of a second; when it holds "fail.txt", each run ends with
// status 1 and writes nothing.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) return 0;
  const fs::path deck = argv[1];
  std::ofstream("tarvo.log", std::ios::app) << deck.string() << "\n";
  if (fs::exists("slow.txt")) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (fs::exists("fail.txt")) return 1;
  std::ifstream skip("skip.txt");
  for (std::string name; std::getline(skip, name);)
    if (name == deck.filename().string()) return 0;
  const std::string name = deck.filename().string();
  for (int k = 1; k <= 6; ++k)
    std::ofstream(name.substr(0, name.rfind('.')) + ".DG" + std::to_string(k))
        << "graph " << k << "\n";
  std::string stem = deck.string();
  stem = stem.substr(0, stem.rfind('.') + 1);
  std::ofstream out(stem + "DIS", std::ios::binary);
  for (int i = 1; i <= 30; ++i) out << "v" << i << "\r\n";
  return 0;
}
