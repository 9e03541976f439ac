/*
 * Stands in for a real canvas in tests: it draws nothing and turns the calls it gets into lines of
 * text. Setters first store their value in a public field and then record the call, so a test can
 * check either the sequence or the state left at the end. Answers to queries come from the test
 * itself, through measure and pixels. The log keeps growing until the test clears it.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gfx/canvas.h"
#include "util/encoding.h"

namespace tolva {

// A canvas that writes down every call, for tests that check exactly what a
// primitive or renderer asks of the canvas, and keeps the state the calls
// leave. Calls read like "LineTo(3,4)", "Polyline(0,0 5,5)",
// "SetPenColor(0000ff)" (colours as the 0x00BBGGRR value in hex),
// "SetPenStyle(Dot)", "TextOut(10,20,文字)".
class RecordingCanvas : public Canvas {
public:
    // In the order the calls arrived. PenColor and CopyPixels are const and leave no line here,
    // whereas TextSize does.
    std::vector<std::string> calls;

    // The state before the first call, set without recording, so a new canvas has an empty log.
    std::uint32_t penColor = 0x000000;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    PenMode penMode = PenMode::Copy;
    std::uint32_t brushColor = 0xFFFFFF;
    BrushStyle brushStyle = BrushStyle::Solid;
    FontDesc font;
    std::uint32_t fontColor = 0x000000;
    TPoint pos;

    // What TextSize answers; by default every UTF-16 unit is half the font's
    // |height| wide and the text |height| high.
    std::function<TextExtent(const FontDesc&, const std::u16string&)> measure = [](const FontDesc& f,
                                                                                   const std::u16string& s) {
        // A negative height counts by its size. The product is taken before the halving: 3 units
        // at height -15 give 3 * 15 / 2 = 22 wide and 15 high.
        const int h = std::abs(f.height);
        return TextExtent{static_cast<int>(s.size()) * h / 2, h};
    };

    // What CopyPixels answers.
    Bitmap pixels;

    void SetPenColor(std::uint32_t color) override {
        penColor = color;
        Record("SetPenColor(" + Hex(color) + ")");
    }
    std::uint32_t PenColor() const override { return penColor; }
    void SetPenWidth(int width) override {
        penWidth = width;
        Record("SetPenWidth(" + std::to_string(width) + ")");
    }
    void SetPenStyle(PenStyle style) override {
        // Indexed by the enum's value, so the names must stay in the order of PenStyle, and a new
        // style needs its name here or the lookup runs past the end.
        static const char* const kNames[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};
        penStyle = style;
        Record(std::string("SetPenStyle(") + kNames[static_cast<int>(style)] + ")");
    }
    void SetPenMode(PenMode mode) override {
        penMode = mode;
        Record(mode == PenMode::Xor ? "SetPenMode(Xor)" : "SetPenMode(Copy)");
    }
    void SetBrushColor(std::uint32_t color) override {
        brushColor = color;
        Record("SetBrushColor(" + Hex(color) + ")");
    }
    void SetBrushStyle(BrushStyle style) override {
        // Tied to the order of BrushStyle in the same way as the pen names.
        static const char* const kNames[] = {"Solid",     "Horizontal", "Vertical",  "FDiagonal",
                                             "BDiagonal", "Cross",      "DiagCross", "Clear"};
        brushStyle = style;
        Record(std::string("SetBrushStyle(") + kNames[static_cast<int>(style)] + ")");
    }

    void MoveTo(int x, int y) override {
        pos = {x, y};
        Record("MoveTo(" + Xy(pos) + ")");
    }
    void LineTo(int x, int y) override {
        pos = {x, y};
        Record("LineTo(" + Xy(pos) + ")");
    }
    void SetPixel(int x, int y, std::uint32_t color) override {
        Record("SetPixel(" + Xy({x, y}) + "," + Hex(color) + ")");
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Record("Rectangle(" + Xy({x1, y1}) + "," + Xy({x2, y2}) + ")");
    }
    // Polyline and Polygon leave pos alone; MoveTo and LineTo are the calls that change it.
    void Polyline(std::span<const TPoint> points) override { Record("Polyline(" + Points(points) + ")"); }
    void Polygon(std::span<const TPoint> points) override { Record("Polygon(" + Points(points) + ")"); }

    // The three style flags run together without commas: height 20, weight 400 and italic alone
    // read "SetFont(20,0,0,400,100,", followed by the character set and the face.
    void SetFont(const FontDesc& f) override {
        font = f;
        Record("SetFont(" + std::to_string(f.height) + "," + std::to_string(f.width) + "," +
               std::to_string(f.escapement) + "," + std::to_string(f.weight) + "," + std::to_string(f.italic) +
               std::to_string(f.underline) + std::to_string(f.strikeOut) + "," + std::to_string(f.charSet) + "," +
               Utf16ToUtf8(f.face) + ")");
    }
    void SetFontColor(std::uint32_t color) override {
        fontColor = color;
        Record("SetFontColor(" + Hex(color) + ")");
    }
    void TextOut(int x, int y, const std::u16string& s) override {
        Record("TextOut(" + Xy({x, y}) + "," + Utf16ToUtf8(s) + ")");
    }
    // Measures with the font set last, so a test that depends on sizes must see SetFont come
    // first.
    TextExtent TextSize(const std::u16string& s) override {
        Record("TextSize(" + Utf16ToUtf8(s) + ")");
        return measure(font, s);
    }

    Bitmap CopyPixels() const override { return pixels; }
    // Records the bitmap's size but not its pixels; two pictures of equal size give the same line.
    void DrawBitmap(int x, int y, const Bitmap& bmp) override {
        Record("DrawBitmap(" + Xy({x, y}) + "," + std::to_string(bmp.width) + "x" + std::to_string(bmp.height) + ")");
    }

    // The calls whose text begins with prefix, for tests that care about
    // one kind of call only.
    std::vector<std::string> CallsOf(const std::string& prefix) const {
        // The match is on plain text: "SetFont" also finds SetFontColor, so add the bracket, as in
        // "SetFont(", to get one call. The result holds copies in call order.
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.starts_with(prefix)) {
                found.push_back(call);
            }
        }
        return found;
    }

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }

    static std::string Hex(std::uint32_t color) {
        char buf[16];
        // Pads to six digits, so red, 0x0000FF, reads 0000ff. A value with its top byte set prints
        // up to eight digits, which still fit the buffer.
        std::snprintf(buf, sizeof buf, "%06x", color);
        return buf;
    }
    static std::string Xy(TPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string Points(std::span<const TPoint> points) {
        std::string s;
        for (const TPoint& p : points) {
            // The blank goes before a point once s has text, so there is none at either end, and
            // an empty span gives "".
            s += (s.empty() ? "" : " ") + Xy(p);
        }
        return s;
    }
};

}  // namespace tolva
