// Small helpers for tests that need real files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CKonwerter.h"
#include "scratch_files.h"

namespace testing_util {

// A fresh directory, removed with everything in it at the end of the test.
using TempDir = scratch::ScratchDir;
using scratch::ReadFile;
using scratch::WriteFile;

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
