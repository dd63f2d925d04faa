#pragma once
// Reading saved records back from JSON text that may have been damaged: every reader says what is
// wrong instead of throwing, so a broken save is reported and set aside rather than crashing the game.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace HomeScene::JsonRead {

using Json = nlohmann::ordered_json;

// A float as the JSON number with the float's shortest decimal form (0.366f is written 0.366).
Json Float(float value);

// Each reader leaves `out` alone when the member is absent, fills it when the member has the right kind,
// and returns false with `error` set otherwise.
bool Int(const Json& object, const char* member, int& out, std::string& error);
bool Bool(const Json& object, const char* member, bool& out, std::string& error);
bool String(const Json& object, const char* member, std::string& out, std::string& error);
bool FloatList(const Json& object, const char* member, std::vector<float>& out, std::string& error);

}  // namespace HomeScene::JsonRead
