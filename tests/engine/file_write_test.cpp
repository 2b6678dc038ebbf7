// Files the player must not lose: a capture replaces the old file only when the new one is
// whole, and a record is appended whole or not at all, also on a full disk.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/file_write.hpp"
#include "support/file_limit.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    EXPECT_FALSE(fs::exists(dir / "screenshot.png.partial"));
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
    EXPECT_FALSE(fs::exists(dir / "screenshot.png.partial"));
    EXPECT_NE(error.find("cannot write " + (dir / "screenshot.png.partial").string() + ": "), std::string::npos) << error;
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
