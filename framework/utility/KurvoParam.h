#pragma once

namespace KurvoParam {

// Names of the tweening facility's parameters.
class Itw {
 public:
  static constexpr const char* x = "x";
  static constexpr const char* y = "y";
  static constexpr const char* z = "z";
  static constexpr const char* time = "time";
  static constexpr const char* delay = "delay";
  static constexpr const char* easetype = "easetype";
  static constexpr const char* oncompletetarget = "oncompletetarget";
  static constexpr const char* oncomplete = "oncomplete";
  static constexpr const char* oncompleteparams = "oncompleteparams";
  static constexpr const char* looptype = "looptype";
};

class KurvoParam {
 public:
  // The completion method the present buttons take.
  static constexpr const char* OnCompMethod = "onFinishedTween";
};

}  // namespace KurvoParam
