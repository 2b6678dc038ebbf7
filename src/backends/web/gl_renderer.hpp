#pragma once
// The draw list in WebGL: the safe area fitted and centred in the canvas as the desktop window
// fits it (a longer screen shows more world at the sides), quads batched by sheet, straight
// alpha blending. Sheets come from the pictures the page decoded while loading; uv is scaled
// by each sheet's real size, so a sheet made smaller for phones still maps the same frames.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend.hpp"

namespace sky::web {

class Renderer {
public:
    // Throws std::runtime_error when the page has no WebGL.
    explicit Renderer(std::string canvas);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vec2 outputSize() const;
    void draw(const DrawList& list);
    bool drawn() const { return drawn_; }

private:
    struct Texture {
        GLuint id = 0;
        float width = 1, height = 1;
    };
    struct Vertex {
        float x, y, u, v;
        unsigned char r, g, b, a;
    };
    const Texture& texture(const std::string& file);
    void append(const Quad& quad, const Texture& texture, Vec2 size);
    void flush(GLuint texture);

    std::string canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GLuint program_ = 0, buffer_ = 0, indices_ = 0;
    GLint screenUniform_ = -1;
    Texture white_;
    std::map<std::string, Texture, std::less<>> textures_;
    std::vector<Vertex> vertices_;
    bool drawn_ = false;
};

}  // namespace sky::web
