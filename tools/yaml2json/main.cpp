// yaml2json IN.yaml OUT.json: the JSON of an authored YAML file, for readers that start faster from JSON.
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "economy/item/YamlJson.h"

// Returns 2 for wrong usage and 1 for a reported read, parse or write failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: yaml2json IN.yaml OUT.json\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // A file that did not open has its fail bit set without end of file; an empty file passes.
  if (!in.good() && !in.eof()) {
    std::cerr << "yaml2json: cannot read " << argv[1] << "\n";
    return 1;
  }
  nlohmann::ordered_json json;
  try {
    json = Common::YamlTextToJson(ss.str());
  } catch (const YAML::Exception& e) {
    std::cerr << "yaml2json: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
  // Written beside the target and renamed at the end, so a reader of OUT does not meet a
  // half-written file.
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << json.dump();
    if (!out) {
      std::cerr << "yaml2json: cannot write " << tmp << "\n";
      return 1;
    }
  }
  // The block above has closed the stream, so its buffer is flushed before the rename.
  std::filesystem::rename(tmp, argv[2]);
  return 0;
}
