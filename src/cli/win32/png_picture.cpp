/*
 * Provides a picture on a GDI canvas and encodes it as PNG in memory. EncodePng hands the canvas
 * to EncodeWithWic, which sets up the encoder and one frame over a memory stream, feeds it row by
 * row, commits and reads the stream back; a step that fails ends it with an empty string. Small
 * scope classes release the interfaces and COM on each way out.
 */
#include "cli/png_picture.h"

#include "util/windows_api.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "gfx/win32/gdi_canvas.h"

namespace tolva {

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // A copy would release the same reference a second time.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (m_p != nullptr) m_p->Release();
    }
    T* operator->() const { return m_p; }
    // Gives the raw slot to calls that return an interface. It does not release what is already
    // held, so use it only on an empty holder.
    T** operator&() { return &m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// COM for the calling thread while in scope.
class ComScope {
public:
    ComScope() : m_ok(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        // Only a successful CoInitializeEx is to be balanced, and that includes the S_FALSE of a
        // thread already initialised in this mode.
        if (m_ok) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool m_ok;
};

// The Windows Imaging Component's PNG encoder over a stream in memory, fed
// with the canvas's rows as 24-bit BGR.
std::string EncodeWithWic(const GdiCanvas& canvas) {
    // Declared first and so destroyed last: the interfaces below are released before COM is
    // closed.
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    // The order matters, since later calls use interfaces fetched by earlier ones, and || stops at
    // the first failure. TRUE lets the stream free its memory on its last release.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options)) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(static_cast<UINT>(canvas.Width()), static_cast<UINT>(canvas.Height())))) {
        return {};
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat may put another format into its argument, and the rows packed below would
    // then not fit it.
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR) {
        return {};
    }
    // Three bytes a pixel without padding: a width of 5 gives 15.
    const auto stride = static_cast<UINT>(canvas.Width()) * 3;
    std::vector<BYTE> row(stride);
    const std::uint32_t* pixels = canvas.Pixels();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(canvas.Width()); ++x) {
            const std::uint32_t c = *pixels++;  // 0x00RRGGBB
            // The lowest byte goes first, so 0x00112233 is stored as 33 22 11: blue, green, red.
            row[x * 3] = static_cast<BYTE>(c);
            row[x * 3 + 1] = static_cast<BYTE>(c >> 8);
            row[x * 3 + 2] = static_cast<BYTE>(c >> 16);
        }
        if (FAILED(frame->WritePixels(1, stride, stride, row.data()))) {
            return {};
        }
    }
    STATSTG stat{};
    // The frame must be committed before the encoder, and the size is asked for only after both.
    if (FAILED(frame->Commit()) || FAILED(encoder->Commit()) || FAILED(stream->Stat(&stat, STATFLAG_NONAME))) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    ULONG read = 0;
    // Encoding has moved the stream's position, so it is set back to the start before reading.
    if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) {
        return {};
    }
    return bytes;
}

class GdiPngPicture final : public PngPicture {
public:
    GdiPngPicture(int width, int height) : m_canvas(width, height) {}

    bool Made() const { return m_canvas.Width() > 0; }
    Canvas& Surface() override { return m_canvas; }
    std::string EncodePng() override { return EncodeWithWic(m_canvas); }

private:
    GdiCanvas m_canvas;
};

}  // namespace

std::unique_ptr<PngPicture> MakePngPicture(int width, int height) {
    auto picture = std::make_unique<GdiPngPicture>(width, height);
    // Made takes a width above 0 as the sign of a usable canvas; otherwise the picture is dropped
    // and the caller gets null.
    if (!picture->Made()) {
        return nullptr;
    }
    return picture;
}

}  // namespace tolva
