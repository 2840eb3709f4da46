#pragma once
// Writes small zip files, as an APK is one, for the tests of the package reader.

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool deflate = false;
};

std::vector<std::uint8_t> zipOf(const std::vector<ZipEntry>& entries);
