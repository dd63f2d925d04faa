/*
 * Wraps a text in a rich-text colour tag chosen by an enum value and writes it to the engine's
 * info log.
 */
#include "framework/utility/DebugExtend.h"

#include "engine/core/Log.h"

namespace CommonMorvel {

const char* DebugExtend::Tag(StrColor color) {
  switch (color) {
    case StrColor::black: return "<color=black>";
    case StrColor::cyan: return "<color=cyan>";
    case StrColor::magenta: return "<color=magenta>";
    case StrColor::yellow: return "<color=yellow>";
    case StrColor::red: return "<color=red>";
    case StrColor::blue: return "<color=blue>";
  }
  // Reached only by a number cast to StrColor that matches no enumerator; such text is tagged
  // black.
  return "<color=black>";
}

void DebugExtend::Log(const std::string& t, StrColor color) {
  engine::Log::info(std::string(Tag(color)) + t + "</color>\n");
}

}  // namespace CommonMorvel
