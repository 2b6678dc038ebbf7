#include "backends/web/gl_renderer.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "backends/sdl/view_fit.hpp"  // plain arithmetic, shared with the desktop window
#include "backends/web/page.hpp"

namespace sky::web {

namespace {

// 16-bit indices: a batch holds at most this many quads.
constexpr std::size_t kBatchQuads = 16000;

const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D sheet;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(sheet, vUv) * vColor; }
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("WebGL cannot compile the sprite shader: ") + log);
    }
    return shader;
}

GLuint upload(const unsigned char* rgba, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Sheets are drawn at any size; nearest sampling would make their edges shimmer. Sheets are
    // of any size too, which WebGL 1 allows only without mipmaps and with edges clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

unsigned char byteOf(float channel) { return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

Renderer::Renderer(std::string canvas) : canvas_(std::move(canvas)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.antialias = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.premultipliedAlpha = false;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser cannot draw the game: WebGL is missing or turned off");
    emscripten_webgl_make_context_current(context_);

    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "color");
    glLinkProgram(program_);
    glUseProgram(program_);
    screenUniform_ = glGetUniformLocation(program_, "screen");
    glUniform1i(glGetUniformLocation(program_, "sheet"), 0);

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

    // Every quad is two triangles over its corners 0-1-2 and 0-2-3.
    std::vector<GLushort> order;
    order.reserve(kBatchQuads * 6);
    for (std::size_t q = 0; q < kBatchQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        for (int i : {0, 1, 2, 0, 2, 3}) order.push_back(static_cast<GLushort>(base + i));
    }
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(GLushort)), order.data(), GL_STATIC_DRAW);

    // Plain coloured quads sample one white pixel.
    const unsigned char whitePixel[4] = {255, 255, 255, 255};
    white_ = {upload(whitePixel, 1, 1), 1, 1};

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Renderer::~Renderer() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

Vec2 Renderer::outputSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

const Renderer::Texture& Renderer::texture(const std::string& file) {
    auto found = textures_.find(file);
    if (found != textures_.end()) return found->second;
    int width = 0, height = 0;
    // Decoded by the browser while the page loaded the game's files.
    const std::unique_ptr<char, decltype(&std::free)> pixels(emscripten_get_preloaded_image_data(file.c_str(), &width, &height),
                                                              &std::free);
    if (!pixels || width <= 0 || height <= 0) {
        pageError("the picture " + file + " is missing or damaged; reload the page (if it stays, the site is incomplete)");
        return textures_.emplace(file, white_).first->second;
    }
    const Texture t{upload(reinterpret_cast<const unsigned char*>(pixels.get()), width, height), static_cast<float>(width),
                    static_cast<float>(height)};
    return textures_.emplace(file, t).first->second;
}

void Renderer::draw(const DrawList& list) {
    const Vec2 size = outputSize();
    if (size.x <= 0 || size.y <= 0) return;
    emscripten_webgl_make_context_current(context_);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glUniform2f(screenUniform_, size.x, size.y);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glActiveTexture(GL_TEXTURE0);

    const sdl::ViewFit fit = sdl::fitView(list.view, size);
    // The safe area's background; beyond it the canvas stays black, as the window's letterbox.
    Quad background;
    const Vec2 half{list.view.safeSize.x / 2, list.view.safeSize.y / 2};
    const Vec2 c = list.view.center;
    background.corners[0] = {c.x - half.x, c.y - half.y};
    background.corners[1] = {c.x + half.x, c.y - half.y};
    background.corners[2] = {c.x + half.x, c.y + half.y};
    background.corners[3] = {c.x - half.x, c.y + half.y};
    background.color = list.view.background;

    std::vector<const Texture*> sheets;
    sheets.reserve(list.textures.size());
    for (const std::string& file : list.textures) sheets.push_back(&texture(file));

    auto toScreen = [&](Quad q) {
        for (Vec2& corner : q.corners) corner = fit.toScreen(corner);
        return q;
    };
    GLuint batch = white_.id;
    append(toScreen(background), white_, size);
    for (const Quad& quad : list.quads) {
        const bool known = quad.texture >= 0 && static_cast<std::size_t>(quad.texture) < sheets.size();
        const Texture& t = known ? *sheets[static_cast<std::size_t>(quad.texture)] : white_;
        if (t.id != batch || vertices_.size() >= kBatchQuads * 4) {
            flush(batch);
            batch = t.id;
        }
        append(toScreen(quad), t, size);
    }
    flush(batch);
    drawn_ = true;
}

void Renderer::append(const Quad& quad, const Texture& t, Vec2) {
    const unsigned char r = byteOf(quad.color.r), g = byteOf(quad.color.g), b = byteOf(quad.color.b), a = byteOf(quad.color.a);
    const bool plain = t.id == white_.id;
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv = plain ? Vec2{0.5f, 0.5f} : Vec2{quad.uv[i].x / t.width, quad.uv[i].y / t.height};
        vertices_.push_back({quad.corners[i].x, quad.corners[i].y, uv.x, uv.y, r, g, b, a});
    }
}

void Renderer::flush(GLuint texture) {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
}

}  // namespace sky::web
