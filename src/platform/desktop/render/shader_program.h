#pragma once

#include <string>

#include "platform/desktop/render/gl.h"

namespace kerbside {

// A linked vertex and fragment shader pair.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // A uniform's location, -1 when the program has none of that name. A lookup can cost as much
    // as the draw it is for: ask once, when the program is made, not per frame.
    GLint Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }
    bool Ok() const { return program_ != 0; }
    const std::string& Error() const { return error_; }

private:
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace kerbside
