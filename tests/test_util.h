// Small helpers for tests that need real files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CKonwerter.h"

namespace testing_util {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantorix-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts a source text in `dir` into NAME.cfg and returns the written config.
inline std::string ConvertText(CKonwerter& k, const TempDir& dir, const std::string& source,
                               const std::string& name) {
    WriteFile(dir / "osp.cfg", source);
    k.sourcePath = dir / "osp.cfg";
    k.targetPath = dir / (name + ".cfg");
    k.targetName = name;
    k.Parsuj();
    EXPECT_TRUE(k.errors.empty()) << (k.errors.empty() ? "" : k.errors.front());
    return ReadFile(k.targetPath);
}

}  // namespace testing_util
