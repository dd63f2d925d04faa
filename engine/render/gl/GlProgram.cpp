/*
 * Compiles and links a vertex and a fragment shader into a Program that owns the GL name, or
 * returns the error text instead. Uniform locations are then looked up by name on first use and
 * cached with the program. The set methods write to whichever program is in use, so glUseProgram
 * must come first.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace engine::gl {

namespace {
std::string infoLog(GLuint obj, bool program) {
  GLint len = 0;
  if (program) {
    glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
  } else {
    glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
  }
  // GL's length counts the closing zero and may be 0, so the buffer has at least one byte; the
  // loop below strips the padding and newlines.
  std::string log(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
  if (program) {
    glGetProgramInfoLog(obj, len, nullptr, log.data());
  } else {
    glGetShaderInfoLog(obj, len, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint compile(GLenum type, const std::string& defines, const char* common, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  // GLSL wants #version first, and the defines must precede the common part, whose #if lines test
  // them.
  const std::string head = "#version 330 core\n" + defines;
  const char* parts[3] = {head.c_str(), common ? common : "", source};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

std::variant<Program, std::string> Program::build(const std::string& defines, const char* common, const char* vertex,
                                                 const char* fragment) {
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, defines, common, vertex, error);
  if (!vs) return error;
  GLuint fs = compile(GL_FRAGMENT_SHADER, defines, common, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return error;
  }
  Program p;
  p.id_ = glCreateProgram();
  glAttachShader(p.id_, vs);
  glAttachShader(p.id_, fs);
  glLinkProgram(p.id_);
  // Attached shaders are only marked here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id_, GL_LINK_STATUS, &ok);
  // The log is read before p goes out of scope and deletes the failed program.
  if (!ok) return "link: " + infoLog(p.id_, true);
  return p;
}

// The source is left with id 0, so exactly one object deletes the GL program.
Program::Program(Program&& o) noexcept : id_(std::exchange(o.id_, 0)), locations_(std::move(o.locations_)) {}

Program& Program::operator=(Program&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(o.id_, 0);
    locations_ = std::move(o.locations_);
  }
  return *this;
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// A missing uniform gives -1, which is cached too. GL ignores writes to -1, so callers may set
// uniforms that a variant has compiled out.
GLint Program::loc(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint l = glGetUniformLocation(id_, name);
  locations_.emplace(name, l);
  return l;
}

void Program::set(const char* name, const Mat4& m) { glUniformMatrix4fv(loc(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine::gl
