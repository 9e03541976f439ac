#include "cli/png_picture.h"

#include "util/windows_api.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "gfx/win32/gdi_canvas.h"
#include "util/encoding.h"

namespace tolva {

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (m_p != nullptr) m_p->Release();
    }
    T* operator->() const { return m_p; }
    T** operator&() { return &m_p; }
    T* get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// The Windows Imaging Component's PNG encoder over a file stream, fed with
// the canvas's rows as 24-bit BGR.
bool EncodePng(const GdiCanvas& canvas, const std::wstring& file) {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateStream(&stream)) || FAILED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options)) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(static_cast<UINT>(canvas.Width()), static_cast<UINT>(canvas.Height())))) {
        return false;
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR) {
        return false;
    }
    const auto stride = static_cast<UINT>(canvas.Width()) * 3;
    std::vector<BYTE> row(stride);
    const std::uint32_t* pixels = canvas.Pixels();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(canvas.Width()); ++x) {
            const std::uint32_t c = *pixels++;  // 0x00RRGGBB
            row[x * 3] = static_cast<BYTE>(c);
            row[x * 3 + 1] = static_cast<BYTE>(c >> 8);
            row[x * 3 + 2] = static_cast<BYTE>(c >> 16);
        }
        if (FAILED(frame->WritePixels(1, stride, stride, row.data()))) {
            return false;
        }
    }
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

class GdiPngPicture final : public PngPicture {
public:
    GdiPngPicture(int width, int height) : m_canvas(width, height) {}

    bool Made() const { return m_canvas.Width() > 0; }
    Canvas& Surface() override { return m_canvas; }

    bool Save(const std::string& path) override {
        const std::u16string name = Utf8ToUtf16(path);
        const std::wstring file(name.begin(), name.end());
        const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        const bool saved = EncodePng(m_canvas, file);
        if (com) {
            CoUninitialize();
        }
        if (!saved) {
            DeleteFileW(file.c_str());
        }
        return saved;
    }

private:
    GdiCanvas m_canvas;
};

}  // namespace

std::unique_ptr<PngPicture> MakePngPicture(int width, int height) {
    auto picture = std::make_unique<GdiPngPicture>(width, height);
    if (!picture->Made()) {
        return nullptr;
    }
    return picture;
}

}  // namespace tolva
