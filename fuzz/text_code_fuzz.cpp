// Random texts through the text-code expansion and the trailing marks, with
// a random context and date: nothing may crash or trip a sanitizer, the
// spread of a J code stays 0..9, and the cell sizes come out finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/text_code.h"
#include "gfx/text_code_env.h"

namespace {

using namespace tolva;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Takes the input apart: small numbers first, then texts of UTF-16 units.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}

    int Small(int n) { return m_p < m_end ? *m_p++ % n : 0; }

    double Number() {
        static constexpr double kValues[] = {0, 1, -1, 0.5, 100, 1e-300, 1e300, -1e300, 3.7, 1e15, 12345.678};
        return kValues[Small(static_cast<int>(std::size(kValues)))];
    }

    std::u16string Text() {
        std::u16string t;
        for (int n = Small(24); n > 0 && m_end - m_p >= 2; --n, m_p += 2)
            t += static_cast<char16_t>(m_p[0] | m_p[1] << 8);
        return t;
    }

private:
    const std::uint8_t* m_p;
    const std::uint8_t* m_end;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    TTextCodeEnv env;
    env.CodeScale = in.Number();
    env.CodeScaleDiv = in.Number();
    // Dates come from the system clock or a file's time: always real ones.
    env.FileDate = {1800 + in.Small(400), 1 + in.Small(12), 1 + in.Small(28), in.Small(24),
                    in.Small(60),         in.Small(60),     in.Small(1000),   in.Small(7)};
    const DateTime now{1860 + in.Small(300), 1 + in.Small(12), 1 + in.Small(28), in.Small(24),
                       in.Small(60),         in.Small(60),     in.Small(1000),   in.Small(7)};
    const double W = in.Number(), sp = in.Number();
    env.ZumenFile = in.Text();
    env.TCodeText = in.Text();
    env.M1Text = in.Text();
    env.M2Text = in.Text();
    for (int n = in.Small(4); n > 0; --n) env.CodeList.push_back({in.Text(), in.Text()});
    env.CodeListN = in.Small(static_cast<int>(env.CodeList.size()) + 1);
    const std::u16string text = in.Text();

    const TextCodeResult r = ExpandTextCode(text, env, now);
    Check(r.spread >= 0 && r.spread <= 9, "a J code's spread within 0..9");
    const TextCells cells = TrailingMarks(r.text, W, sp);
    Check(!std::isfinite(W) || !std::isfinite(sp) || (std::isfinite(cells.W) && std::isfinite(cells.sp)) ||
              std::fabs(W) > 1e290 || std::fabs(sp) > 1e290,
          "finite cells from finite sizes");
    SpreadSpacing(cells.text, cells.W, cells.sp, r.spread);
    return 0;
}
