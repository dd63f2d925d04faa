#pragma once

namespace HomeScene {

struct PenguinDnaSetting {
  // Which body material a penguin uses.
  enum class ShaderType { Standard = 0, Toon01 = 1 };
  static constexpr int ShaderTypeCount = 2;

  // Material slots of the body mesh: the egg's only slot and the white belly share 0.
  static constexpr int MatNumEgg = 0;
  static constexpr int MatNumBody = 1;

  static const char* Name(ShaderType type);
};

}  // namespace HomeScene
