#pragma once

namespace HomeScene {

// Penguin::HiddenType: carried in the genome and inherited; nothing acts on it.
enum class PenguinHiddenType { Normal = 0, First = 1 };
const char* PenguinHiddenTypeName(PenguinHiddenType type);

}  // namespace HomeScene
