#include "util/code_page.h"

#include "util/encoding.h"

#include <climits>

#include "util/windows_api.h"

#ifndef _WIN32
#include <iconv.h>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#endif

namespace tolva {

#ifdef _WIN32

namespace {

constexpr UINT kCodePage932 = 932;

// Appends the units of bytes, or nothing when a byte of them does not decode.
bool AppendExact(const char* bytes, int size, std::u16string& out) {
    const int units = MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (units <= 0) return false;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(units));
    MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes, size, reinterpret_cast<wchar_t*>(out.data() + start),
                        units);
    return true;
}

}  // namespace

Cp932Decoder::Cp932Decoder() = default;

Cp932Decoder::~Cp932Decoder() = default;

// Windows always converts: a byte that does not decode becomes U+FFFD.
bool Cp932Decoder::Ok() const { return true; }

// The system converter keeps no state between calls.
void Cp932Decoder::Append(std::string_view bytes, std::u16string& out) { AppendCp932AsUtf16(bytes, out); }

bool AppendCp932AsUtf16(std::string_view bytes, std::u16string& out) {
    if (bytes.size() > INT_MAX) return false;
    if (AppendExact(bytes.data(), static_cast<int>(bytes.size()), out) || bytes.empty()) return true;
    // Windows would put its own default character for a byte that does not
    // decode; the file reads the same on every platform when such a byte
    // becomes U+FFFD alone and an ASCII byte after a broken lead byte survives.
    size_t i = 0;
    while (i < bytes.size()) {
        const bool pair = Cp932Decoder::IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size();
        if (pair && AppendExact(bytes.data() + i, 2, out)) {
            i += 2;
        } else {
            if (!AppendExact(bytes.data() + i, 1, out)) out.push_back(0xFFFD);
            ++i;
        }
    }
    return true;
}

std::string Utf16ToCp932(std::u16string_view s) {
    if (s.size() > INT_MAX) return {};
    std::string out;
    out.reserve(s.size() * 2);
    // No best-fit look-alikes ("é" is not "e"), and one "?" for each
    // character that does not encode, a surrogate pair included.
    size_t i = 0;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool pair = c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
            out.push_back('?');
            i += pair ? 2 : 1;
            continue;
        }
        size_t j = i;
        while (j < s.size() && (s[j] < 0xD800 || s[j] > 0xDFFF)) ++j;
        const auto* wide = reinterpret_cast<const wchar_t*>(s.data() + i);
        const int size = static_cast<int>(j - i);
        const int length =
            WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, "?", nullptr);
        if (length > 0) {
            const size_t start = out.size();
            out.resize(start + static_cast<size_t>(length));
            WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, size, out.data() + start, length, "?",
                                nullptr);
        }
        i = j;
    }
    return out;
}

#else

namespace {

constexpr const char* kUtf16Native = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Converts all of in into out, which must have room; at an input character
// that does not convert, writes `bad` and skips the character, whose length
// in bytes skipAt tells. Returns the end of the output.
char* Convert(iconv_t cd, const char* in, size_t inBytes, char* out, size_t outBytes, std::string_view bad,
              size_t (*skipAt)(const char* at, size_t left)) {
    char* input = const_cast<char*>(in);
    while (inBytes > 0) {
        if (iconv(cd, &input, &inBytes, &out, &outBytes) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG || outBytes < bad.size()) break;
        for (char c : bad) *out++ = c;
        outBytes -= bad.size();
        const size_t step = std::min(skipAt(input, inBytes), inBytes);
        input += step;
        inBytes -= step;
    }
    return out;
}

// One iconv conversion descriptor, closed when done.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// A byte that does not decode is replaced alone, so that an ASCII byte
// after a broken lead byte survives.
size_t SkipOneByte(const char*, size_t) { return 1; }

// A character that does not encode is one unit, or two for a surrogate pair.
size_t SkipOneCharacter(const char* at, size_t left) {
    char16_t units[2] = {};
    std::memcpy(units, at, std::min<size_t>(left, 4) & ~size_t{1});
    const bool pair = left >= 4 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF;
    return pair ? 4 : 2;
}

}  // namespace

Cp932Decoder::Cp932Decoder() {
    const iconv_t cd = iconv_open(kUtf16Native, "CP932");
    if (cd != reinterpret_cast<iconv_t>(-1)) m_cd = cd;
}

Cp932Decoder::~Cp932Decoder() {
    if (m_cd) iconv_close(static_cast<iconv_t>(m_cd));
}

bool Cp932Decoder::Ok() const { return m_cd != nullptr; }

void Cp932Decoder::Append(std::string_view bytes, std::u16string& out) {
    if (!m_cd) return;
    // Each piece starts afresh (code page 932 keeps no shift state anyway).
    iconv(static_cast<iconv_t>(m_cd), nullptr, nullptr, nullptr, nullptr);
    static constexpr char16_t kReplacement[] = {0xFFFD};
    const std::string_view replacement(reinterpret_cast<const char*>(kReplacement), 2);
    const size_t start = out.size();
    // Every byte gives at most one unit.
    out.resize(start + bytes.size());
    char16_t* o = out.data() + start;
    size_t i = 0;
    while (i < bytes.size()) {
        // ASCII stands for itself; only the runs of other bytes go through
        // iconv, with the trail bytes of double-byte characters among them.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            *o++ = static_cast<char16_t>(bytes[i++]);
            continue;
        }
        size_t j = i;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x80)
            j += IsLeadByte(static_cast<unsigned char>(bytes[j])) ? 2 : 1;
        j = std::min(j, bytes.size());
        char* end = Convert(static_cast<iconv_t>(m_cd), bytes.data() + i, j - i, reinterpret_cast<char*>(o),
                            (j - i) * 2, replacement, SkipOneByte);
        o = reinterpret_cast<char16_t*>(end);
        i = j;
    }
    out.resize(static_cast<size_t>(o - out.data()));
}

bool AppendCp932AsUtf16(std::string_view bytes, std::u16string& out) {
    Cp932Decoder decoder;
    if (!decoder.Ok()) return false;
    decoder.Append(bytes, out);
    return true;
}

std::string Utf16ToCp932(std::u16string_view s) {
    Iconv cd("CP932", kUtf16Native);
    if (!cd.ok()) return {};
    // Every unit gives at most two bytes.
    std::string out(s.size() * 2, '\0');
    char* end = Convert(cd.get(), reinterpret_cast<const char*>(s.data()), s.size() * 2, out.data(), out.size(), "?",
                        SkipOneCharacter);
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

#endif

}  // namespace tolva
