// Files the player must not lose: a capture replaces the old file only when the new one is
// whole, and a record is appended whole or not at all, also on a full disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "engine/file_write.hpp"
#include "support/file_limit.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder: a partial file left behind shows up here whatever its name.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileWrite : public ::testing::Test {
protected:
    FileWrite() {
        dir = fs::temp_directory_path() / ("skywrench-write-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    ~FileWrite() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(FileWrite, ReplacesTheFileWhole) {
    const auto file = dir / "screenshot.png";
    std::string error;
    ASSERT_TRUE(sky::replaceFile(file, "first", error)) << error;
    ASSERT_TRUE(sky::replaceFile(file, "second picture", error)) << error;
    EXPECT_EQ(readAll(file), "second picture");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"screenshot.png"});
}

TEST_F(FileWrite, AFullDiskKeepsTheOldFileAndLeavesNoPartialOne) {
    const auto file = dir / "screenshot.png";
    std::string error;
    ASSERT_TRUE(sky::replaceFile(file, "the good old picture", error)) << error;
    {
        test::FileSizeLimit full(4096);
        EXPECT_FALSE(sky::replaceFile(file, std::string(12 * 1024, 'p'), error));
    }
    EXPECT_EQ(readAll(file), "the good old picture");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"screenshot.png"});
    EXPECT_NE(error.find("cannot write " + (dir / "screenshot.png.partial-").string()), std::string::npos) << error;
}

TEST_F(FileWrite, AFolderThatCannotBeWrittenIsNamed) {
    // Root may write into any folder it owns; a file where the folder should be stops even root.
    const auto notAFolder = dir / "data";
    std::ofstream(notAFolder) << "x";
    std::string error;
    EXPECT_FALSE(sky::replaceFile(notAFolder / "screenshot.png", "picture", error));
    EXPECT_NE(error.find((notAFolder / "screenshot.png.partial").string()), std::string::npos) << error;
    EXPECT_FALSE(sky::appendWhole(notAFolder / "analytics.jsonl", "line\n", error));
    EXPECT_NE(error.find((notAFolder / "analytics.jsonl").string()), std::string::npos) << error;
}

TEST_F(FileWrite, WhatIsNotAFileIsNeverReplaced) {
    // A rename would swap any of these for a regular file; /dev/null is only safe here because
    // the test is not always root, so it is reached through a link.
    struct Row {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } rows[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO, not a file"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a folder, not a file"},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "is a device, not a file"},
        {"a link to a FIFO", [this](const fs::path& p) {
             ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
             fs::create_symlink(dir / "fifo", p);
         }, "is a FIFO, not a file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto file = dir / "screenshot.png";
        row.make(file);
        const auto before = fs::symlink_status(file).type();
        std::string error;
        EXPECT_FALSE(sky::replaceFile(file, "picture", error));
        EXPECT_EQ(error, "not replaced: " + file.string() + " " + row.says);
        EXPECT_EQ(fs::symlink_status(file).type(), before) << "left as it was";
        for (const auto& name : namesIn(dir)) EXPECT_EQ(name.find(".partial"), std::string::npos) << name;
    }
}

TEST_F(FileWrite, LeftoversOfAKilledWriteGoAndNothingElse) {
    const auto file = dir / "preferences.json";
    std::ofstream(file) << "good";
    for (const char* name : {"preferences.json.new", "preferences.json.partial-1-2", "preferences.json.partial-9-9"})
        std::ofstream(dir / name) << "half";
    std::ofstream(dir / "preferences.json.broken") << "kept for a person to look at";
    std::ofstream(dir / "other.json.partial-1-2") << "not ours";
    fs::create_directories(dir / "preferences.json.partial-7-7");  // not a file: left alone
    sky::removeLeftovers(file);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"other.json.partial-1-2", "preferences.json", "preferences.json.broken",
                                                      "preferences.json.partial-7-7"}));
    EXPECT_EQ(readAll(file), "good");
}

TEST_F(FileWrite, AppendsWholeRecordsOrNothing) {
    const auto file = dir / "analytics.jsonl";
    std::string error;
    ASSERT_TRUE(sky::appendWhole(file, "{\"n\":1}\n", error));
    ASSERT_TRUE(sky::appendWhole(file, "{\"n\":2}\n", error));
    const auto before = readAll(file);
    {
        // Room for a few bytes more: the record would be cut in the middle.
        test::FileSizeLimit full(before.size() + 10);
        EXPECT_FALSE(sky::appendWhole(file, "{\"n\":3,\"padding\":\"" + std::string(100, 'x') + "\"}\n", error));
    }
    EXPECT_EQ(readAll(file), before);
    ASSERT_TRUE(sky::appendWhole(file, "{\"n\":4}\n", error)) << "the disk has room again";
    EXPECT_EQ(readAll(file), before + "{\"n\":4}\n");
}
