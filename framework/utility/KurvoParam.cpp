/*
 * Checks at compile time that the names in Itw match the tweening facility's keys, so a mismatch
 * stops the build instead of leaving a table entry under a key no tween looks up.
 */
#include "framework/utility/KurvoParam.h"

#include <string_view>

#include "engine/tween/Tween.h"

namespace KurvoParam {

// The names must be the ones the tweening facility reads.
static_assert(std::string_view(Itw::x) == engine::tween::key::x);
// The string_view makes == compare characters; between two plain char pointers it would compare
// addresses.
static_assert(std::string_view(Itw::y) == engine::tween::key::y);
static_assert(std::string_view(Itw::z) == engine::tween::key::z);
static_assert(std::string_view(Itw::time) == engine::tween::key::time);
static_assert(std::string_view(Itw::delay) == engine::tween::key::delay);
static_assert(std::string_view(Itw::easetype) == engine::tween::key::easeType);
static_assert(std::string_view(Itw::oncompletetarget) == engine::tween::key::onCompleteTarget);
static_assert(std::string_view(Itw::oncomplete) == engine::tween::key::onComplete);
static_assert(std::string_view(Itw::oncompleteparams) == engine::tween::key::onCompleteParams);
static_assert(std::string_view(Itw::looptype) == engine::tween::key::loopType);

}  // namespace KurvoParam
