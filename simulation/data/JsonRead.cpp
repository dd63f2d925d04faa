/*
 * Converts between JSON members and C++ values for saved records. The readers share one pattern:
 * look the member up, accept an absent one, check its kind, and only then assign, so a failed read
 * leaves the output as it was. Float covers the writing side.
 */
#include "simulation/data/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace HomeScene::JsonRead {

Json Float(float value) {
  // JSON has no form for NaN or infinity, so both are written as 0.
  if (!std::isfinite(value)) return Json(0.0);
  char buf[32];
  // The shortest digits that identify the float are parsed again as a double. Widening 0.366f
  // directly would print as 0.36600000619888306.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double shortest = 0;
  std::from_chars(buf, end, shortest);
  return Json(shortest);
}

namespace {
std::string where(const char* member) { return std::string("\"") + member + "\""; }
}  // namespace

bool Int(const Json& object, const char* member, int& out, std::string& error) {
  auto it = object.find(member);
  if (it == object.end()) return true;
  double v = 0;
  if (it->is_number_integer() || it->is_number_unsigned() || it->is_number_float()) v = it->get<double>();
  else {
    error = where(member) + " is not a number";
    return false;
  }
  // 3.0 passes as 3, while 2.5 fails the trunc test. NaN fails it too, being unequal to itself,
  // and the limits keep the cast below defined.
  if (v != std::trunc(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    error = where(member) + " is not a whole number in range";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool Bool(const Json& object, const char* member, bool& out, std::string& error) {
  auto it = object.find(member);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = where(member) + " is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool String(const Json& object, const char* member, std::string& out, std::string& error) {
  auto it = object.find(member);
  if (it == object.end()) return true;
  if (!it->is_string()) {
    error = where(member) + " is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool FloatList(const Json& object, const char* member, std::vector<float>& out, std::string& error) {
  auto it = object.find(member);
  if (it == object.end()) return true;
  if (!it->is_array()) {
    error = where(member) + " is not an array";
    return false;
  }
  // Filled separately so that a bad element halfway through leaves the caller's list untouched.
  std::vector<float> list;
  list.reserve(it->size());
  for (const auto& v : *it) {
    if (!v.is_number()) {
      error = where(member) + " holds something that is not a number";
      return false;
    }
    list.push_back(static_cast<float>(v.get<double>()));
  }
  out = std::move(list);
  return true;
}

}  // namespace HomeScene::JsonRead
