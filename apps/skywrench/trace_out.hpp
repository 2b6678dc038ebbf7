#pragma once
// Where the simulator's trace goes (a file, or '-' for standard output), with every write
// checked: a trace that could not be written whole is an error of the run, not a quiet loss.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace app {

class TraceOut {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit TraceOut(const std::string& target);
    ~TraceOut();
    TraceOut(const TraceOut&) = delete;
    TraceOut& operator=(const TraceOut&) = delete;

    void line(std::string_view text);
    bool failed() const { return !error_.empty(); }
    // Flushes and closes; false (with error()) when anything was lost.
    bool finish();
    const std::string& error() const { return error_; }

private:
    void fail();
    std::string target_;
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    std::string error_;
};

}  // namespace app
