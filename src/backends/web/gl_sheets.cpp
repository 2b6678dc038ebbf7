#include "backends/web/gl_sheets.hpp"

#include <emscripten.h>

#include <unordered_set>

#include "backends/web/page.hpp"

namespace sky::web {

namespace {

// clang-format off
// Decoded by the loader (loader.js decodePicture: straight alpha, as the desktop decodes), which
// may have begun before the game asked. A file whose package is still on its way is decoded
// once it has arrived; until then it counts as decoding.
EM_JS(void, js_sheet_decode, (int job, const char* file), {
  var jobs = Module['skySheetJobs'] || (Module['skySheetJobs'] = {});
  var entry = {state: 0, bitmap: null};
  jobs[job] = entry;
  var path = UTF8ToString(file);
  var decode = function() {
    if (jobs[job] !== entry) return;  // let go while its package was on its way
    var decoding;
    try { decoding = Module['skyPackages']['decodePicture'](path); } catch (e) { entry.state = 2; return; }
    decoding
      .then(function(bitmap) {
        if (jobs[job] !== entry) { bitmap.close(); return; }
        entry.bitmap = bitmap;
        entry.state = 1;
      }, function() { entry.state = 2; });
  };
  var packages = Module['skyPackages'];
  if (packages) packages['whenReady'](path, decode); else decode();
});

// A frame shows the file: if its package is still on its way, it is fetched now.
EM_JS(void, js_sheet_need, (const char* file), {
  if (Module['skyPackages']) Module['skyPackages']['need'](UTF8ToString(file));
});

// 0 decoding, 1 decoded, 2 failed.
EM_JS(int, js_sheet_state, (int job), {
  var entry = (Module['skySheetJobs'] || {})[job];
  return entry ? entry.state : 2;
});

// Into the texture bound to TEXTURE_2D; the decoded copy goes as soon as the GPU has its own.
EM_JS(int, js_sheet_upload, (int job, int* size), {
  var jobs = Module['skySheetJobs'];
  var bitmap = jobs[job].bitmap;
  delete jobs[job];
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
  HEAP32[size >> 2] = bitmap.width;
  HEAP32[(size >> 2) + 1] = bitmap.height;
  bitmap.close();
  return 1;
});

EM_JS(void, js_sheet_forget, (int job), {
  var jobs = Module['skySheetJobs'] || {};
  if (jobs[job] && jobs[job].bitmap) jobs[job].bitmap.close();
  delete jobs[job];
});
// clang-format on

}  // namespace

SheetCache::~SheetCache() {
    for (auto& [file, sheet] : sheets_) release(sheet);
}

void SheetCache::keepOnly(const std::vector<std::string>& files) {
    const std::unordered_set<std::string> wanted(files.begin(), files.end());
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        release(it->second);
        it = sheets_.erase(it);
    }
    for (const std::string& file : files)
        if (!sheets_.contains(file)) start(file);
}

const Sheet& SheetCache::get(const std::string& file) {
    auto found = sheets_.find(file);
    if (found == sheets_.end()) {
        start(file);
        found = sheets_.find(file);
    }
    poll(found->first, found->second);
    return found->second;
}

void SheetCache::start(const std::string& file) {
    Sheet sheet;
    sheet.job = nextJob_++;
    js_sheet_decode(sheet.job, file.c_str());
    sheets_.emplace(file, sheet);
}

void SheetCache::poll(const std::string& file, Sheet& sheet) {
    if (sheet.state != Sheet::State::decoding) return;
    const int state = js_sheet_state(sheet.job);
    if (state == 0) {
        js_sheet_need(file.c_str());
        return;
    }
    if (state == 2) {
        js_sheet_forget(sheet.job);
        sheet.state = Sheet::State::failed;
        pageError("the picture " + file + " is missing or damaged; reload the page (if it stays, the site is incomplete)");
        return;
    }
    glGenTextures(1, &sheet.texture);
    glBindTexture(GL_TEXTURE_2D, sheet.texture);
    // Sheets are drawn at any size; nearest sampling would make their edges shimmer. Sheets are
    // of any size too, which WebGL 1 allows only without mipmaps and with edges clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int size[2] = {1, 1};
    js_sheet_upload(sheet.job, size);
    sheet.job = 0;
    sheet.width = static_cast<float>(size[0] > 0 ? size[0] : 1);
    sheet.height = static_cast<float>(size[1] > 0 ? size[1] : 1);
    sheet.state = Sheet::State::ready;
}

void SheetCache::release(Sheet& sheet) {
    if (sheet.job) js_sheet_forget(sheet.job);
    if (sheet.texture) glDeleteTextures(1, &sheet.texture);
    sheet = {};
}

}  // namespace sky::web
