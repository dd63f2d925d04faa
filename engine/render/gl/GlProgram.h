#pragma once
// A linked GL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Math.h"

namespace engine::gl {

class Program {
 public:
  // Compiles "#version 330 core", the defines, the common part and each stage's source; an error text
  // with the GL log on failure.
  static std::variant<Program, std::string> build(const std::string& defines, const char* common, const char* vertex,
                                                  const char* fragment);
  Program() = default;
  Program(Program&& o) noexcept;
  Program& operator=(Program&& o) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  GLuint id() const { return id_; }
  GLint loc(const char* name);
  void set(const char* name, float v) { glUniform1f(loc(name), v); }
  void set(const char* name, int v) { glUniform1i(loc(name), v); }
  void set(const char* name, const Vec2& v) { glUniform2f(loc(name), v.x, v.y); }
  void set(const char* name, const Vec3& v) { glUniform3f(loc(name), v.x, v.y, v.z); }
  void set(const char* name, const Vec4& v) { glUniform4f(loc(name), v.x, v.y, v.z, v.w); }
  void set(const char* name, const Mat4& m);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
