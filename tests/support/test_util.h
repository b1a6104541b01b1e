// Small helpers for tests that need real files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CKonwerter.h"
#include "files/files.h"
#include "scratch_files.h"

namespace testing_util {

// A fresh directory, removed with everything in it at the end of the test.
using TempDir = scratch::ScratchDir;

// Whole-file writes and reads at a UTF-8 path, as TempDir gives them.
inline bool WriteFile(const std::string& path, std::string_view bytes) {
    return scratch::WriteFile(PathFromUtf8(path), bytes);
}
inline std::string ReadFile(const std::string& path) {
    return scratch::ReadFile(PathFromUtf8(path));
}

// The text of a file the converter wrote, each of the platform's line ends
// read as "\n"; a line end of another kind fails the test.
inline std::string ReadText(const std::string& path) {
    const std::string bytes = ReadFile(path);
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, kLineEnd.size(), kLineEnd) == 0) {
            text += '\n';
            i += kLineEnd.size() - 1;
            continue;
        }
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            ADD_FAILURE() << path << ": a line end other than the platform's at byte " << i;
        }
        text += bytes[i];
    }
    return text;
}

// Converts a source text in `dir` into NAME.cfg and returns the written
// config; the account of the conversion goes into `account` where there is one.
inline std::string ConvertText(CKonwerter& k, const TempDir& dir, const std::string& source,
                               const std::string& name, ConversionAccount* account = nullptr) {
    WriteFile(dir / "osp.cfg", source);
    k.sourcePath = dir / "osp.cfg";
    k.targetPath = dir / (name + ".cfg");
    k.targetName = name;
    k.Parsuj(ConversionOptions(), account);
    EXPECT_TRUE(k.result.error.empty()) << k.result.error;
    return ReadText(k.targetPath);
}

}  // namespace testing_util
