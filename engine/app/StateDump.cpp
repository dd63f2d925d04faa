/*
 * Keeps a process-wide list of named functions that each make one JSON value, and calls them when
 * a dump is asked for. build() gathers the values, text() prints them and write() stores that
 * text. Since the functions run anew for each dump, whatever they refer to has to live until their
 * name is removed.
 */
#include "engine/app/StateDump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

namespace engine {

namespace {
std::vector<std::pair<std::string, StateDump::Member>>& members() {
  static std::vector<std::pair<std::string, StateDump::Member>> m;
  return m;
}
constexpr std::array kOrder = {"frame", "clock", "scenes", "prefs", "penguins", "ghosts",
                               "counts", "money", "camera", "ui", "log"};
}  // namespace

void StateDump::add(const std::string& name, Member member) {
  // A name added again gets the new function but keeps its place in the order.
  for (auto& [n, m] : members()) {
    if (n == name) {
      m = std::move(member);
      return;
    }
  }
  members().emplace_back(name, std::move(member));
}

void StateDump::remove(const std::string& name) {
  auto& m = members();
  m.erase(std::remove_if(m.begin(), m.end(), [&](auto& p) { return p.first == name; }), m.end());
}

StateDump::Json StateDump::build() {
  Json out = Json::object();
  auto& m = members();
  // The JSON type keeps insertion order, so the order of these two passes is the order in the
  // output.
  for (const char* name : kOrder)
    for (auto& [n, fn] : m)
      if (n == name) out[n] = fn();
  for (auto& [n, fn] : m)
    if (std::find(kOrder.begin(), kOrder.end(), n) == kOrder.end()) out[n] = fn();
  return out;
}

std::string StateDump::text() {
  // Invalid UTF-8 in a string is printed as the replacement character; the default handler would
  // throw and lose the dump.
  return build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<std::string> StateDump::write(const std::string& path) {
  std::string t = text();
  if (path == "-") {
    std::cout << t << std::flush;
    return std::nullopt;
  }
  // Written beside the target and then renamed, so a failed write leaves an earlier dump
  // untouched. The inner block closes the file before the rename.
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return "cannot write the dump to " + path;
    f << t;
    if (!f.flush()) return "cannot write the dump to " + path;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return "cannot write the dump to " + path;
  }
  return std::nullopt;
}

}  // namespace engine
