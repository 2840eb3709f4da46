/*
 * Builds a zip archive in memory. Each entry's local header, name and data go straight to the
 * output while its central directory record gathers in a second buffer, which is appended after
 * the last entry and followed by the end record. A reader goes the other way: from the end record
 * to the directory, and from there by offset to each local header. Sizes and offsets are 32-bit
 * and the entry count 16-bit, with no zip64 records.
 */
#include "support/zip_writer.h"

#include <zlib.h>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low byte first, as zip wants it: 0x04034b50 comes out as 50 4b 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes) {
    z_stream stream{};
    // Negative window bits give a raw deflate stream, without the zlib header and checksum that a
    // zip entry must not have.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound covers the worst case for these settings, so a single deflate call with Z_FINISH
    // has room to finish.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<std::uint8_t*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::vector<std::uint8_t> zipOf(const std::vector<ZipEntry>& entries) {
    std::vector<std::uint8_t> out, directory;
    for (const ZipEntry& entry : entries) {
        const std::vector<std::uint8_t> packed = entry.deflate ? deflated(entry.bytes) : entry.bytes;
        // Taken over the unpacked bytes, even when the entry is deflated.
        const auto crc = static_cast<std::uint32_t>(crc32(0L, entry.bytes.data(), static_cast<uInt>(entry.bytes.size())));
        // Read before the header is added. A stored entry named "a" with 3 bytes takes 30 + 1 + 3
        // = 34 bytes, so the next one starts at 34.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t method = entry.deflate ? 8 : 0;
        const auto name = static_cast<std::uint32_t>(entry.name.size());
        put32(out, 0x04034b50);
        for (std::uint32_t v : {20u, 0u, method, 0u, 0u}) put16(out, v);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(packed.size()));
        put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        put16(out, name);
        put16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), packed.begin(), packed.end());

        put32(directory, 0x02014b50);
        for (std::uint32_t v : {20u, 20u, 0u, method, 0u, 0u}) put16(directory, v);
        put32(directory, crc);
        put32(directory, static_cast<std::uint32_t>(packed.size()));
        put32(directory, static_cast<std::uint32_t>(entry.bytes.size()));
        for (std::uint32_t v : {name, 0u, 0u, 0u, 0u}) put16(directory, v);
        put32(directory, 0);
        put32(directory, offset);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    // Must be read before the directory is appended, or it would point past it.
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directoryStart);
    put16(out, 0);
    return out;
}
