/*
 * Connects the C++ side to the page through small JavaScript functions and Emscripten's HTML5
 * calls. Hooks are looked up on Module at each call and skipped when the page has not set them, so
 * the page can add them late or leave them out. The canvas sizes are also read afresh each time,
 * and the insets are scaled by them.
 */
#include "backends/web/page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

namespace sky::web {

namespace {

// clang-format off
EM_JS(void, js_call_hook, (const char* name, const char* text, int code), {
  var hook = Module[UTF8ToString(name)];
  if (typeof hook === 'function') hook(text ? UTF8ToString(text) : code);
});

EM_JS(void, js_open_url, (const char* url), {
  var w = window.open(UTF8ToString(url), '_blank', 'noopener');
  if (w) w.opener = null;
});

// The drawing buffer still holds this frame until the browser composites it, so the canvas can
// be read without keeping every frame (preserveDrawingBuffer).
EM_JS(int, js_save_canvas_png, (const char* file), {
  try {
    var path = UTF8ToString(file);
    var url = Module['canvas'].toDataURL('image/png');
    // The data URL holds base64 after its comma; atob gives one character for each byte, and their
    // codes are the PNG's bytes.
    var bytes = Uint8Array.from(atob(url.substring(url.indexOf(',') + 1)), function(c) { return c.charCodeAt(0); });
    FS.writeFile(path, bytes);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    link.download = path.substring(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    // The URL outlives the click by a second, as the browser may still be fetching it for the
    // download.
    setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
    return 1;
  } catch (e) {
    err('screenshot: ' + e);
    return 0;
  }
});

EM_JS(double, js_inset, (int side), {
  var insets = Module['skyInsets'];
  var v = insets ? Number(insets[side]) : 0;
  return isFinite(v) && v > 0 ? v : 0;
});

EM_JS(void, js_sync_data_soon, (), {
  if (Module['skySyncData']) Module['skySyncData']();
});
// clang-format on

}  // namespace

void pageReady() { js_call_hook("skyReady", nullptr, 0); }

void pageError(std::string_view message) {
    // A string_view need not end in a zero, which both %s and UTF8ToString rely on, hence the
    // copy.
    const std::string text(message);
    std::fprintf(stderr, "skywrench: %s\n", text.c_str());
    js_call_hook("skyError", text.c_str(), 0);
}

void pageExit(int code) { js_call_hook("skyExit", nullptr, code); }

void openInNewTab(std::string_view url) { js_open_url(std::string(url).c_str()); }

std::string saveCanvasPng(const std::string& file) {
    return js_save_canvas_png(file.c_str()) ? std::string() : "the browser cannot read the canvas back (see the console)";
}

void syncDataSoon() { js_sync_data_soon(); }

void canvasSizes(const char* selector, double& pixelWidth, double& pixelHeight, double& cssWidth, double& cssHeight) {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(selector, &w, &h);
    pixelWidth = w;
    pixelHeight = h;
    emscripten_get_element_css_size(selector, &cssWidth, &cssHeight);
}

double nowSeconds() { return emscripten_get_now() / 1000.0; }

sdl::Insets screenInsets(const char* canvasSelector) {
    double pw = 0, ph = 0, cw = 0, ch = 0;
    canvasSizes(canvasSelector, pw, ph, cw, ch);
    // Without a size on the page there is no scale to work out, and the divisions below would be
    // by zero.
    if (cw <= 0 || ch <= 0) return {};
    const double sx = pw / cw, sy = ph / ch;
    // For a canvas 1170 pixels wide shown at 390, the scale is 3: an inset of 47 becomes 141,
    // while one of 100 would be 300 and is held to 234.
    auto side = [](double css, double scale, double across) {
        return static_cast<float>(std::clamp(css * scale, 0.0, across / 5));
    };
    return {.left = side(js_inset(0), sx, pw), .top = side(js_inset(1), sy, ph),
            .right = side(js_inset(2), sx, pw), .bottom = side(js_inset(3), sy, ph)};
}

}  // namespace sky::web
