#pragma once
// The draw list in WebGL: the safe area fitted and centred in the canvas as the desktop window
// fits it (a longer screen shows more world at the sides). Drawing is fill-bound on phones, so
// what is wholly off the canvas or beneath a full-screen opaque quad is not drawn (the clear
// and the background neither), opaque quads are drawn without blending, and neighbours on one
// sheet and of one kind share a draw call. uv is scaled by each sheet's real size, so a sheet
// made smaller for phones still maps the same frames.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/web/gl_sheets.hpp"
#include "engine/backend_screen.hpp"

namespace sky::web {

// What the last drawn frame cost the GPU, for the benchmark (Module['skyFrameStats'], on a page
// opened with ?stats=1; without it only the counts, not the pixels, are kept).
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;         // drawn, the background included
    int skipped = 0;       // off the canvas or covered
    bool cleared = false;  // the canvas was cleared (nothing opaque covered all of it)
    double blendedPixels = 0, opaquePixels = 0;  // areas drawn, clipped to the canvas by their bounds
    double listedPixels = 0;  // the same for every quad of the list and the background, as if all were drawn
};

class Renderer {
public:
    // Throws std::runtime_error when the page has no WebGL.
    explicit Renderer(std::string canvas);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vec2 outputSize() const;
    // Draws the list, or keeps it for later when a sheet it shows is still decoding.
    void draw(const DrawList& list);
    // The sheets a scene draws, to decode ahead; the others are let go.
    void useSheets(const std::vector<std::string>& files) { sheets_.keepOnly(files); }
    // True while a kept frame still waits for its sheets; draws it once they are all there.
    // A wait of more than a moment shows the loading sign in its place.
    bool waitingForSheets();
    bool drawn() const { return drawn_; }
    const FrameStats& stats() const { return stats_; }

private:
    struct Vertex {
        float x, y, u, v;
        unsigned char r, g, b, a;
    };
    // A run of quads drawn by one call.
    struct Batch {
        GLuint texture = 0;
        bool opaque = false;
        friend bool operator==(Batch, Batch) = default;
    };
    // `list` is on screen already; its texture n is sheets[n], 0 and -1 plain.
    void paint(const DrawList& list, const std::vector<const Sheet*>& sheets, bool covered, Vec2 size);
    void append(const Quad& quad, const Sheet* sheet, Vec2 size);
    void flush(Batch batch);
    void paintLoadingSign(Color background, double seconds);

    std::string canvas_;
    bool countsFrames_ = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GLuint program_ = 0, buffer_ = 0, indices_ = 0;
    GLint screenUniform_ = -1;
    GLuint white_ = 0;
    SheetCache sheets_;
    std::optional<DrawList> waiting_;
    double waitingSince_ = 0;
    std::vector<Vertex> vertices_;
    bool blending_ = true;
    bool drawn_ = false;
    FrameStats stats_;
};

}  // namespace sky::web
