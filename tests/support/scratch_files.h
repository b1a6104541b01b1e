// Scratch directories and whole-file reads and writes for the tests and the
// benchmarks.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "files/files.h"

namespace scratch {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes. path() is empty when it could not be made.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "vantorix-test") {
        // Six random characters, as mkdtemp gives them, until the name is not
        // taken yet: creating a directory fails when the name is there.
        constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::error_code ec;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix + "-XXXXXX";
            for (size_t i = name.size() - 6; i < name.size(); ++i) {
                name[i] = kLetters[random() % (sizeof kLetters - 1)];
            }
            const std::filesystem::path candidate = std::filesystem::temp_directory_path(ec) / name;
            if (!ec && std::filesystem::create_directory(candidate, ec) && !ec) {
                path_ = candidate;
                break;
            }
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a file in the directory, as UTF-8 text.
    std::string operator/(const std::string& name) const {
        const auto text = (path_ / std::filesystem::u8path(name)).u8string();
        return std::string(text.begin(), text.end());
    }

private:
    std::filesystem::path path_;
};

// Replaces a file's bytes; false when it cannot.
inline bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = OpenFile(path, "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::string bytes;
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return bytes;
    char buffer[1 << 14];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

}  // namespace scratch
