#pragma once

#include <string>
#include <string_view>

namespace tolva {

// Appends the code page 932 bytes decoded to UTF-16, bad sequences as U+FFFD;
// false when the system offers no converter for the code page.
bool AppendCp932AsUtf16(std::string_view bytes, std::u16string& out);

// The same conversion kept open for a text decoded piece by piece. Pieces
// cut where an ASCII byte stands that no lead byte takes as its trail byte
// decode as the whole text does.
class Cp932Decoder {
public:
    Cp932Decoder();
    ~Cp932Decoder();
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    // False when the system offers no converter for the code page.
    bool Ok() const;
    // Appends the bytes decoded; nothing when there is no converter.
    void Append(std::string_view bytes, std::u16string& out);

    // Whether the byte begins a double-byte character and so takes the byte
    // after it, whatever that is.
    static bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

private:
    void* m_cd = nullptr;  // the converter where the system has one to open
};

}  // namespace tolva
