// A scratch folder per test and a FileUtils state restored afterwards.
#pragma once

#include "engine/resource/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace restest {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is closed and flushed at the end of this statement and the
    // file can be read straight away.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readAll(const fs::path& path)
{
    std::string out;
    engine::FileUtils::readFile(path.string(), out);
    return out;
}

// The smallest PNG header that states a size: signature and IHDR.
inline std::string pngHeader(uint32_t w, uint32_t h)
{
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // Appends 32 bits with the highest byte first, as PNG requires: 256 becomes 00 00 01 00.
    auto be = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            s += char((v >> shift) & 0xFF);
    };
    // Length of the IHDR data: 4 bytes of width, 4 of height and the 5 below.
    be(13);
    s += "IHDR";
    be(w);
    be(h);
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    s += std::string("\x08\x06\x00\x00\x00", 5);
    be(0); // crc, not checked for a size
    return s;
}

// A JPEG start with an APP0 segment before the baseline frame header.
inline std::string jpegHeader(uint16_t w, uint16_t h)
{
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG stores height before width, the reverse of the parameter order.
    s += char(h >> 8);
    s += char(h & 0xFF);
    s += char(w >> 8);
    s += char(w & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s;
}

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& fu = engine::FileUtils::instance();
        // FileUtils is shared by the whole process, so its settings are saved before being
        // changed. A derived SetUp must call this one first, as dir is set here.
        savedPaths_ = fu.searchPaths();
        savedRoot_ = fu.defaultResourceRoot();
        savedWritable_ = fu.writablePath();
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("restest-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fu.setDefaultResourceRoot(dir.string());
        fu.setSearchPaths({});
        fu.setWritablePath((dir / "writable").string());
    }

    void TearDown() override
    {
        auto& fu = engine::FileUtils::instance();
        fu.setDefaultResourceRoot(savedRoot_);
        fu.setSearchPaths(savedPaths_);
        fu.setWritablePath(savedWritable_);
        // The error_code overload keeps a failed deletion from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;

private:
    std::vector<std::string> savedPaths_;
    std::string savedRoot_;
    std::string savedWritable_;
};

} // namespace restest
