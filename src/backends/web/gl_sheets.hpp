#pragma once
// Sprite sheets as WebGL textures. The browser decodes them off the main thread from the WebP
// (or PNG) pages in the game's files (createImageBitmap), as soon as a scene names them and
// their package is there; each is uploaded the first time a frame needs it, and the decoded
// copy is let go at once. Sheets the next scene does not name are deleted. Nothing here blocks:
// a frame whose sheets are still decoding, or on their way, is told so and waits.
#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <vector>

namespace sky::web {

struct Sheet {
    enum class State { decoding, ready, failed };
    State state = State::decoding;
    GLuint texture = 0;  // 0 until uploaded
    float width = 1, height = 1;
    int job = 0;  // the browser's decode, while decoding
};

class SheetCache {
public:
    SheetCache() = default;
    ~SheetCache();
    SheetCache(const SheetCache&) = delete;
    SheetCache& operator=(const SheetCache&) = delete;

    // Starts decoding those of `files` not held yet and deletes the others.
    void keepOnly(const std::vector<std::string>& files);
    // The sheet of `file`, uploaded if its decode has finished; a file nobody named starts
    // decoding now. A file that is missing or does not decode is reported once, as failed.
    const Sheet& get(const std::string& file);

    std::size_t held() const { return sheets_.size(); }

private:
    void start(const std::string& file);
    void poll(const std::string& file, Sheet& sheet);
    void release(Sheet& sheet);

    std::map<std::string, Sheet, std::less<>> sheets_;
    int nextJob_ = 1;
};

}  // namespace sky::web
