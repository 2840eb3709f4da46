// An APK is a zip file; the game's files sit under its assets/ folder, stored or deflated. This
// reads the zip's central directory once and each entry when it is asked for, as Android's
// AAssetManager does, so the package is never held in memory whole.

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include <zlib.h>

#include "engine/files/asset_sources.h"

namespace engine {
namespace {

// Record signatures as u32 reads them, low byte first; in the file each starts with the letters
// PK.
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
// Sizes of the fixed parts only; names, extra fields and comments of varying length follow them.
constexpr std::size_t kEndRecordSize = 22;
// The comment's length is a 16-bit field, which bounds how far before the end of the file the end
// record can start.
constexpr std::size_t kLongestComment = 0xffff;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint32_t kLargestEntry = 64u << 20;  // no asset is near this; a bigger size is a damaged directory

// Put together byte by byte, so neither the alignment of `p` nor the machine's byte order matters.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// What the central directory says of one file; `localHeader` is an offset in the zip. open() fills
// this by position, so the order of the fields must match there.
struct Entry {
    std::uint16_t method;
    std::uint32_t crc, packedSize, size, localHeader;
};

// open() must succeed before read() is of use. It alone fills entries_, so later lookups need no
// lock; the file stream is shared by all reads and does.
class PackageAssets final : public AssetSource {
public:
    PackageAssets(std::filesystem::path zip, std::string prefix) : path_(std::move(zip)), prefix_(std::move(prefix)) {}

    bool open(std::string& why) {
        file_.open(path_, std::ios::binary);
        if (!file_) return fail(why, "cannot open it");
        file_.seekg(0, std::ios::end);
        const auto length = static_cast<std::uint64_t>(file_.tellg());
        if (length < kEndRecordSize) return fail(why, "too short for a zip");
        // At most 22 + 65535 = 65557 bytes, or the whole file when it is shorter.
        const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(length, kEndRecordSize + kLongestComment));
        Assets::Bytes end(tail);
        if (!readAt(length - tail, end.data(), tail)) return fail(why, "cannot read its end");
        // One past the last place where the record fits, as the loop steps back before it looks.
        // With a tail of 1000 the first test is at 978, which is where a zip without a comment has
        // its record.
        std::size_t at = tail - kEndRecordSize + 1;
        do --at;
        while (at > 0 && u32(&end[at]) != kEndOfDirectory);
        // The loop also ends at 0 without a match, so the signature is tested again.
        if (u32(&end[at]) != kEndOfDirectory) return fail(why, "not a zip: no end of directory");
        const std::uint16_t count = u16(&end[at + 10]);
        const std::uint32_t directorySize = u32(&end[at + 12]);
        const std::uint32_t directoryStart = u32(&end[at + 16]);
        // The record's place in the file: for a length of 100000 and `at` 65535 it is 100000 -
        // 65557 + 65535 = 99978.
        const std::uint64_t endRecord = length - tail + at;
        // Added in 64 bits so the sum cannot wrap. This also keeps the size within the file before
        // a buffer of that size is made.
        if (static_cast<std::uint64_t>(directoryStart) + directorySize > endRecord)
            return fail(why, "its directory runs past where it ends");
        Assets::Bytes directory(directorySize);
        if (!readAt(directoryStart, directory.data(), directorySize)) return fail(why, "cannot read its directory");
        std::size_t p = 0;
        for (std::uint16_t i = 0; i < count; ++i) {
            if (p + kDirectoryEntrySize > directory.size() || u32(&directory[p]) != kDirectoryEntry)
                return fail(why, "its directory is damaged");
            const std::uint8_t* e = &directory[p];
            const std::size_t nameLength = u16(e + 28);
            // The name, extra field and comment follow the fixed part, and the next entry comes
            // after them. The check below must precede the reading of the name, which could
            // otherwise run out of the buffer.
            const std::size_t next = p + kDirectoryEntrySize + nameLength + u16(e + 30) + u16(e + 32);
            if (next > directory.size()) return fail(why, "its directory is damaged");
            const std::string name(reinterpret_cast<const char*>(e + kDirectoryEntrySize), nameLength);
            // Entries outside the prefix are passed over, and so is one named exactly like it, the
            // folder itself. The prefix is cut off: "assets/a.png" is kept as "a.png". If a name
            // comes twice, the later entry wins.
            if (name.size() > prefix_.size() && name.compare(0, prefix_.size(), prefix_) == 0)
                entries_[name.substr(prefix_.size())] = {u16(e + 10), u32(e + 16), u32(e + 20), u32(e + 24), u32(e + 42)};
            p = next;
        }
        return true;
    }

    std::optional<Assets::Bytes> read(const std::string& name, std::string& why, bool& missing) const override {
        const auto found = entries_.find(name);
        missing = found == entries_.end();
        if (missing) {
            why = "not in " + describe();
            return std::nullopt;
        }
        // Written in advance as the start of a message: failed() adds the cause, and unpack()
        // clears it on success.
        why = prefix_ + name + " in " + path_.string() + " is damaged: ";
        const std::lock_guard lock(mutex_);
        return unpack(found->second, why);
    }

    std::string describe() const override { return path_.string() + " (" + prefix_ + ")"; }

private:
    bool fail(std::string& why, const char* what) {
        why = path_.string() + ": " + what;
        return false;
    }

    bool readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length) const {
        // A short read leaves the stream in a failed state, and without this every later read
        // would fail as well.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(length));
        return static_cast<std::size_t>(file_.gcount()) == length;
    }

    std::optional<Assets::Bytes> unpack(const Entry& entry, std::string& why) const {
        // Both sizes come from the zip, so they are limited before any buffer is allocated from
        // them.
        if (entry.size > kLargestEntry || entry.packedSize > kLargestEntry) return failed(why, "too large");
        if (entry.method != kStored && entry.method != kDeflated) return failed(why, "packed in a way this reader does not know");
        std::array<std::uint8_t, kLocalHeaderSize> header{};
        if (!readAt(entry.localHeader, header.data(), header.size()) || u32(header.data()) != kLocalHeader)
            return failed(why, "its header is missing");
        // The local header has its own name and extra lengths, and the extra field may differ from
        // the directory's, so the data is located from here. A header at 100 with lengths 12 and 4
        // puts the data at 146.
        const std::uint64_t dataStart = entry.localHeader + kLocalHeaderSize + u16(&header[26]) + u16(&header[28]);
        Assets::Bytes packed(entry.packedSize);
        if (!readAt(dataStart, packed.data(), packed.size())) return failed(why, "cut short");
        Assets::Bytes bytes;
        if (entry.method == kStored) {
            if (entry.packedSize != entry.size) return failed(why, "its sizes disagree");
            bytes = std::move(packed);
        } else if (!inflateRaw(packed, entry.size, bytes)) {
            return failed(why, "its compressed data is broken");
        }
        // The checksum is of the unpacked bytes, so one test serves both stored and deflated
        // entries.
        if (crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())) != entry.crc) return failed(why, "its checksum is wrong");
        why.clear();
        return bytes;
    }

    static std::optional<Assets::Bytes> failed(std::string& why, const char* what) {
        why += what;
        return std::nullopt;
    }

    static bool inflateRaw(Assets::Bytes& packed, std::uint32_t size, Assets::Bytes& out) {
        // Sized in full beforehand, so that a single inflate call with Z_FINISH can do all the
        // work.
        out.resize(size);
        z_stream stream{};
        // Negative window bits tell zlib to expect raw deflate data, without its own header and
        // trailer, as a zip holds it.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
        stream.next_in = packed.data();
        stream.avail_in = static_cast<uInt>(packed.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_FINISH);
        // Data that unpacks to more than `size` does not reach the stream's end; data that unpacks
        // to less fails the count.
        const bool whole = result == Z_STREAM_END && stream.total_out == size;
        // Frees zlib's state whether or not the data was whole.
        inflateEnd(&stream);
        return whole;
    }

    std::filesystem::path path_;
    std::string prefix_;
    // Mutable because the const read() moves the file position; hold mutex_ around each use once
    // open() is done.
    mutable std::ifstream file_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace

// The prefix is cut from names as it stands, so it needs its closing slash: without it names would
// begin with "/", which isPlainAssetName refuses.
std::unique_ptr<AssetSource> packageAssets(const std::filesystem::path& zip, std::string& why, const std::string& prefix) {
    auto package = std::make_unique<PackageAssets>(zip, prefix);
    if (!package->open(why)) return nullptr;
    return package;
}

}  // namespace engine
