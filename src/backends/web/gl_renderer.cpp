#include "backends/web/gl_renderer.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backends/sdl/sdl_cover.hpp"  // plain arithmetic, shared with the desktop window
#include "backends/sdl/view_fit.hpp"
#include "backends/web/loading_sign.hpp"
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

// Whether the page asked for each frame's GPU work to be counted (?stats=1): the counting walks
// every quad once more, which a player's frames need not pay for.
EM_JS(int, js_counts_frames, (), { return Module['skyCountFrames'] ? 1 : 0; });

unsigned char byteOf(float channel) { return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

Renderer::Renderer(std::string canvas) : canvas_(std::move(canvas)), countsFrames_(js_counts_frames() != 0) {
    // The page's check (web/boot.js) made this context already, with these same attributes:
    // a change here goes there too, or the game draws with the page's.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.antialias = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.premultipliedAlpha = false;
    // The renderer uses plain WebGL 1; turning on every extension the browser has costs a
    // phone tens of milliseconds before the first frame.
    attributes.enableExtensionsByDefault = false;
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
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Renderer::~Renderer() {
    if (context_ <= 0) return;
    emscripten_webgl_make_context_current(context_);
    sheets_.keepOnly({});  // while the context that holds them is there
    emscripten_webgl_destroy_context(context_);
}

Vec2 Renderer::outputSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

namespace {

// clang-format off
// Counted for the browser tests: how many frames showed the loading sign.
EM_JS(void, js_loading_sign_shown, (), {
  Module['skyLoadingSigns'] = (Module['skyLoadingSigns'] || 0) + 1;
});

EM_JS(void, js_frame_stats, (int drawCalls, int quads, int skipped, int cleared, double blended, double opaque, double listed), {
  var s = Module['skyFrameStats'] || (Module['skyFrameStats'] = {});
  s['drawCalls'] = drawCalls; s['quads'] = quads; s['skipped'] = skipped; s['cleared'] = !!cleared;
  s['blendedPixels'] = blended; s['opaquePixels'] = opaque; s['listedPixels'] = listed;
});
// clang-format on

// The quad's area on the canvas: its own area, times the share of its bounds that is on it.
double areaOnCanvas(const Quad& quad, Vec2 size) {
    double twice = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = quad.corners[i], b = quad.corners[(i + 1) % 4];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    float left = quad.corners[0].x, right = left, top = quad.corners[0].y, bottom = top;
    for (const Vec2& c : quad.corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    const double bounds = static_cast<double>(right - left) * (bottom - top);
    if (bounds <= 0) return 0;
    const double shown = std::max(0.0f, std::min(right, size.x) - std::max(left, 0.0f)) *
                         static_cast<double>(std::max(0.0f, std::min(bottom, size.y) - std::max(top, 0.0f)));
    return std::abs(twice) / 2 * shown / bounds;
}

}  // namespace

void Renderer::draw(const DrawList& list) {
    const Vec2 size = outputSize();
    if (size.x <= 0 || size.y <= 0) return;
    emscripten_webgl_make_context_current(context_);
    const sdl::ViewFit fit = sdl::fitView(list.view, size, screenInsets(canvas_.c_str()));
    const sdl::Coverage cover = sdl::coverage(list.quads, fit, size);

    // Only the sheets of what shows: a hidden or covered object's sheet may still be decoding.
    std::vector<const Sheet*> sheets(list.textures.size(), nullptr);
    bool decoding = false;
    for (std::size_t i = cover.first; i < list.quads.size(); ++i) {
        const Quad& quad = list.quads[i];
        if (quad.texture < 0 || static_cast<std::size_t>(quad.texture) >= sheets.size() || sdl::offScreen(quad, fit, size)) continue;
        const Sheet*& sheet = sheets[static_cast<std::size_t>(quad.texture)];
        if (!sheet) sheet = &sheets_.get(list.textures[static_cast<std::size_t>(quad.texture)]);
        decoding = decoding || sheet->state == Sheet::State::decoding;
    }
    if (decoding) {
        // Nothing is drawn, so the canvas keeps showing the frame before (or, after a while,
        // the loading sign).
        if (!waiting_) waitingSince_ = nowSeconds();
        waiting_ = list;
        return;
    }
    waiting_.reset();

    DrawList onScreen;
    onScreen.quads.reserve(list.quads.size() - cover.first + 1);
    if (!cover.covered) {
        // The safe area's background; beyond it the canvas stays black, as the window's letterbox.
        Quad background;
        const Vec2 half{list.view.safeSize.x / 2, list.view.safeSize.y / 2};
        const Vec2 c = list.view.center;
        background.corners[0] = {c.x - half.x, c.y - half.y};
        background.corners[1] = {c.x + half.x, c.y - half.y};
        background.corners[2] = {c.x + half.x, c.y + half.y};
        background.corners[3] = {c.x - half.x, c.y + half.y};
        background.color = list.view.background;
        background.opaque = background.color.a >= 1;
        for (Vec2& corner : background.corners) corner = fit.toScreen(corner);
        onScreen.quads.push_back(background);
    }
    stats_ = {};
    if (countsFrames_) {
        for (const Quad& quad : list.quads) {
            Quad q = quad;
            for (Vec2& corner : q.corners) corner = fit.toScreen(corner);
            stats_.listedPixels += areaOnCanvas(q, size);
        }
        stats_.listedPixels += static_cast<double>(fit.safeArea.w) * fit.safeArea.h;
    }
    stats_.skipped = static_cast<int>(cover.first);
    for (std::size_t i = cover.first; i < list.quads.size(); ++i) {
        const Quad& quad = list.quads[i];
        if (sdl::offScreen(quad, fit, size)) {
            ++stats_.skipped;
            continue;
        }
        Quad q = quad;
        for (Vec2& corner : q.corners) corner = fit.toScreen(corner);
        const bool known = quad.texture >= 0 && static_cast<std::size_t>(quad.texture) < sheets.size();
        const Sheet* sheet = known ? sheets[static_cast<std::size_t>(quad.texture)] : nullptr;
        q.texture = sheet && sheet->state == Sheet::State::ready ? quad.texture + 1 : -1;
        // A sheet that failed is drawn as plain quads, which are only opaque when their colour is.
        if (q.texture < 0 && quad.texture >= 0) q.opaque = false;
        onScreen.quads.push_back(q);
    }
    sheets.insert(sheets.begin(), nullptr);
    paint(onScreen, sheets, cover.covered, size);
    if (countsFrames_)
        js_frame_stats(stats_.drawCalls, stats_.quads, stats_.skipped, stats_.cleared, stats_.blendedPixels, stats_.opaquePixels,
                       stats_.listedPixels);
    drawn_ = true;
}

bool Renderer::waitingForSheets() {
    if (!waiting_) return false;
    const DrawList list = *waiting_;
    draw(list);
    if (!waiting_) return false;
    const double now = nowSeconds();
    if (drawn_ && now - waitingSince_ >= kLoadingSignAfterSeconds) paintLoadingSign(waiting_->view.background, now);
    return true;
}

void Renderer::paintLoadingSign(Color background, double seconds) {
    const Vec2 size = outputSize();
    if (size.x <= 0 || size.y <= 0) return;
    emscripten_webgl_make_context_current(context_);
    DrawList sign;
    sign.quads = loadingSign(size, seconds, background);
    const FrameStats frame = stats_;  // the bench reads the game's frames, not the sign's
    paint(sign, {nullptr}, true, size);
    stats_ = frame;
    js_loading_sign_shown();
}

void Renderer::paint(const DrawList& list, const std::vector<const Sheet*>& sheets, bool covered, Vec2 size) {
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        stats_.cleared = true;
    }
    glUseProgram(program_);
    glUniform2f(screenUniform_, size.x, size.y);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glActiveTexture(GL_TEXTURE0);

    Batch batch;
    for (const Quad& quad : list.quads) {
        const Sheet* sheet = quad.texture > 0 ? sheets[static_cast<std::size_t>(quad.texture)] : nullptr;
        const Batch next{sheet ? sheet->texture : white_, quad.opaque};
        if (next != batch || vertices_.size() >= kBatchQuads * 4) {
            flush(batch);
            batch = next;
        }
        append(quad, sheet, size);
    }
    flush(batch);
}

void Renderer::append(const Quad& quad, const Sheet* sheet, Vec2 size) {
    const unsigned char r = byteOf(quad.color.r), g = byteOf(quad.color.g), b = byteOf(quad.color.b), a = byteOf(quad.color.a);
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv = sheet ? Vec2{quad.uv[i].x / sheet->width, quad.uv[i].y / sheet->height} : Vec2{0.5f, 0.5f};
        vertices_.push_back({quad.corners[i].x, quad.corners[i].y, uv.x, uv.y, r, g, b, a});
    }
    ++stats_.quads;
    if (countsFrames_) (quad.opaque ? stats_.opaquePixels : stats_.blendedPixels) += areaOnCanvas(quad, size);
}

void Renderer::flush(Batch batch) {
    if (vertices_.empty()) return;
    // Opaque pictures overwrite what is beneath: no read of the canvas, no blend per pixel.
    if (blending_ == batch.opaque) {
        blending_ = !batch.opaque;
        if (blending_) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    vertices_.clear();
}

}  // namespace sky::web
