#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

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
    // A uniform's location, -1 when the program has none of that name. Asked of the driver once
    // per name: a lookup there can cost as much as the draw it is for.
    GLint Uniform(std::string_view name) const;
    bool Ok() const { return program_ != 0; }
    const std::string& Error() const { return error_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    GLuint program_ = 0;
    std::string error_;
    mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace kerbside
