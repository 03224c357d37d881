/*
 * Reads key/value rows straight from the bytes of an SQLite database, taking each index leaf page
 * by itself instead of walking the tree from its root. ScanLeafPages gets the page size from the
 * header, leaves out the pages on the free list, and sends each cell through Payload, which joins
 * its overflow pages, and then Row, which decodes the record. A page or cell that fails a check is
 * skipped and the scan goes on, so damage in one place does not cost the rows elsewhere.
 */
#include "engine/store/internal/LeafPageScan.hpp"

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>

namespace pk {
namespace {

// The file format's numbers (sqlite.org/fileformat2.html).
constexpr size_t kHeaderSize = 100;
// A WITHOUT ROWID table keeps its rows in an index tree. Such a leaf cell starts with the payload
// size and has no rowid, so Payload reads just one varint before the data.
constexpr uint8_t kIndexLeaf = 0x0a;
constexpr size_t kMaxOverflowPages = 1u << 16;

class Image {
public:
    explicit Image(std::string_view bytes) : bytes_(bytes) {}
    size_t size() const { return bytes_.size(); }
    // Compares n with the bytes left after at, because at + n could wrap for a huge length read
    // from a damaged record.
    bool Has(size_t at, size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    uint32_t Big(size_t at, size_t n) const {
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(bytes_[at + i]);
        return v;
    }
    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
    std::string_view Slice(size_t at, size_t n) const { return bytes_.substr(at, n); }

    // A varint at [at, end): its value and length, or nothing when it runs past end.
    std::optional<std::pair<uint64_t, size_t>> Varint(size_t at, size_t end) const {
        uint64_t v = 0;
        for (size_t i = 0; i < 9; ++i) {
            if (at + i >= end || at + i >= bytes_.size()) return std::nullopt;
            uint8_t b = Byte(at + i);
            // The ninth byte gives all its 8 bits, making 8 * 7 + 8 = 64. Shorter ones give 7 bits
            // a byte: 0x81 0x00 is 128 with length 2.
            if (i == 8) return std::pair{(v << 8) | b, size_t{9}};
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return std::pair{v, i + 1};
        }
        return std::nullopt;
    }

private:
    std::string_view bytes_;
};

struct Layout {
    size_t pageSize = 4096;
    size_t usable = 4096;
};

Layout LayoutOf(const Image& img) {
    Layout l;
    // Without a usable header the scan still runs, on the default 4096-byte pages.
    if (!img.Has(0, kHeaderSize) || img.Slice(0, 16) != std::string_view("SQLite format 3\0", 16)) return l;
    uint32_t size = img.Big(16, 2);
    // 65536 does not fit the two-byte field, so the format writes it as 1.
    if (size == 1) size = 65536;
    if (size < 512 || size > 65536 || (size & (size - 1))) return l;
    uint32_t reserved = img.Byte(20);
    // Keeps usable above 480; the local-size formulas in Payload are unsigned and would wrap for a
    // very small page.
    if (reserved >= size - 480) return l;
    l.pageSize = size;
    l.usable = size - reserved;
    return l;
}

// Pages the header's free list names: they hold rows deleted since, which must not return.
std::unordered_set<uint32_t> FreePages(const Image& img, const Layout& l) {
    std::unordered_set<uint32_t> free;
    if (!img.Has(0, kHeaderSize)) return free;
    uint32_t trunk = img.Big(32, 4);
    const size_t pages = img.size() / l.pageSize;
    // A failed insert means the page was already listed, which also ends a chain that loops back
    // on itself.
    while (trunk != 0 && trunk <= pages && free.insert(trunk).second) {
        size_t at = (trunk - 1) * l.pageSize;
        uint32_t count = img.Big(at + 4, 4);
        // The count comes from the file, so the page size bounds it too: 4096 usable bytes have
        // room for 1022 entries.
        for (uint32_t i = 0; i < count && 8 + 4 * (i + 1) <= l.usable; ++i) free.insert(img.Big(at + 8 + 4 * i, 4));
        trunk = img.Big(at, 4);
    }
    return free;
}

// The payload of one cell, following its overflow pages; nothing if the chain is broken.
std::optional<std::string> Payload(const Image& img, const Layout& l, size_t cell, size_t pageEnd) {
    auto size = img.Varint(cell, pageEnd);
    if (!size || size->first > (1u << 30)) return std::nullopt;
    const size_t total = size->first;
    const size_t start = cell + size->second;
    const size_t u = l.usable;
    const size_t maxLocal = (u - 12) * 64 / 255 - 23;
    size_t local = total;
    if (total > maxLocal) {
        size_t minLocal = (u - 12) * 32 / 255 - 23;
        // With u = 4096, maxLocal is 1002 and minLocal 489. A total of 5000 gives 489 + 4511 %
        // 4092 = 908 bytes here, and the other 4092 fill one overflow page exactly. A total of
        // 2000 would give 2000, over the limit, so only 489 stay here.
        local = minLocal + (total - minLocal) % (u - 4);
        if (local > maxLocal) local = minLocal;
    }
    if (start + local + (local < total ? 4 : 0) > pageEnd) return std::nullopt;
    std::string out(img.Slice(start, local));
    if (local == total) return out;
    uint32_t next = img.Big(start + local, 4);
    const size_t pages = img.size() / l.pageSize;
    for (size_t hops = 0; out.size() < total; ++hops) {
        // Page 0 marks the end of a chain, so meeting it while bytes are still owed means the
        // chain is cut short.
        if (next == 0 || next > pages || hops >= kMaxOverflowPages) return std::nullopt;
        size_t at = (next - 1) * l.pageSize;
        size_t take = std::min(total - out.size(), u - 4);
        out.append(img.Slice(at + 4, take));
        next = img.Big(at, 4);
    }
    return out;
}

// Keys the game writes are text; random bytes that happen to look like a record rarely are.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<uint8_t>(s[i]);
        // The lead byte gives the sequence length, e.g. 0xc3 starts two bytes; 0 means it cannot
        // start a character.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<uint8_t>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

// A record of exactly (text key, int | real | text value).
std::optional<StoreEntry> Row(const std::string& rec) {
    Image r(rec);
    auto header = r.Varint(0, rec.size());
    // The header size counts its own varint, so it can never be smaller than that varint's length.
    if (!header || header->first > rec.size() || header->first < header->second) return std::nullopt;
    std::vector<uint64_t> types;
    for (size_t at = header->second; at < header->first;) {
        auto t = r.Varint(at, header->first);
        if (!t || types.size() == 2) return std::nullopt;
        types.push_back(t->first);
        at += t->second;
    }
    // Odd types from 13 up are text of (type - 13) / 2 bytes, so 23 is a five-byte key; even ones
    // are blobs.
    if (types.size() != 2 || types[0] < 13 || types[0] % 2 == 0) return std::nullopt;
    size_t at = header->first;
    const size_t keyLen = (types[0] - 13) / 2;
    if (!r.Has(at, keyLen)) return std::nullopt;
    StoreEntry e;
    e.key = std::string(r.Slice(at, keyLen));
    if (!IsUtf8(e.key)) return std::nullopt;
    at += keyLen;
    const uint64_t t = types[1];
    // Indexed by record type: 5 and 6 break the pattern with 6 and 8 bytes.
    static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (t >= 1 && t <= 6) {
        const size_t n = kIntBytes[t];
        if (!r.Has(at, n)) return std::nullopt;
        uint64_t u = 0;
        for (size_t i = 0; i < n; ++i) u = (u << 8) | r.Byte(at + i);
        // The byte 0xfe is read as 254; its top bit is set, so the bits above are filled and it
        // becomes -2. Eight bytes need no filling, and a shift by 64 would be undefined.
        if (n < 8 && (u >> (8 * n - 1))) u |= ~uint64_t{0} << (8 * n);  // sign
        int64_t v = static_cast<int64_t>(u);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        e.value = static_cast<int>(v);
    } else if (t == 8 || t == 9) {
        // These two types are the constants 0 and 1 and have no bytes in the body.
        e.value = t == 8 ? 0 : 1;
    } else if (t == 7) {
        if (!r.Has(at, 8)) return std::nullopt;
        uint64_t u = 0;
        for (size_t i = 0; i < 8; ++i) u = (u << 8) | r.Byte(at + i);
        double d;
        std::memcpy(&d, &u, sizeof d);
        if (d != d) return std::nullopt;
        e.value = static_cast<float>(d);
    } else if (t >= 13 && t % 2 == 1) {
        const size_t n = (t - 13) / 2;
        if (!r.Has(at, n)) return std::nullopt;
        e.value = std::string(r.Slice(at, n));
    } else {
        return std::nullopt;
    }
    return e;
}

}  // namespace

std::vector<StoreEntry> ScanLeafPages(std::string_view bytes) {
    Image img(bytes);
    const Layout l = LayoutOf(img);
    const std::unordered_set<uint32_t> free = FreePages(img, l);
    std::vector<StoreEntry> out;
    std::set<std::string, std::less<>> seen;
    const size_t pages = img.size() / l.pageSize;
    for (size_t p = 1; p <= pages; ++p) {
        if (free.count(static_cast<uint32_t>(p))) continue;
        const size_t base = (p - 1) * l.pageSize;
        // Page 1 begins with the file header, yet its cell offsets still count from the start of
        // the page, hence base below.
        const size_t head = base + (p == 1 ? kHeaderSize : 0);
        const size_t end = base + l.usable;
        if (img.Byte(head) != kIndexLeaf) continue;
        const uint32_t cells = img.Big(head + 3, 2);
        if (head + 8 + 2 * size_t{cells} > end) continue;
        for (uint32_t c = 0; c < cells; ++c) {
            const size_t at = base + img.Big(head + 8 + 2 * c, 2);
            if (at < head + 8 || at >= end) continue;
            auto payload = Payload(img, l, at, end);
            if (!payload) continue;
            auto row = Row(*payload);
            // The first row found for a key wins; later copies are dropped.
            if (row && seen.insert(row->key).second) out.push_back(std::move(*row));
        }
    }
    return out;
}

}  // namespace pk
