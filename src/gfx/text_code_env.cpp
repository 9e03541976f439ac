/*
 * Builds the text code context for one drawing in a local value and then replaces the shared one
 * whole, so that fields not set here, such as the code list, fall back to their defaults.
 */
#include "gfx/text_code_env.h"

#include <optional>
#include <utility>

#include "util/path.h"
#include "util/platform.h"

namespace tolva {

TTextCodeEnv TextCodeEnv;

void FillTextCodeEnv(std::u16string_view zumenFile, double codeScale) {
    TTextCodeEnv env;
    env.ZumenFile = zumenFile;
    env.TCodeText = u"0:00";
    env.M1Text = u"%m1";
    env.M2Text = u"%m2";
    env.CodeScale = codeScale;
    env.CodeScaleDiv = 1.0;
    std::optional<DateTime> written;
    if (FileThere(zumenFile)) {
        written = FileModifiedTime(zumenFile);
    }
    if (written) {
        // An odd second drops by one, 37 to 36.
        written->second -= written->second % 2;
        written->msec = 0;
        env.FileDate = *written;
    } else {
        env.FileDate = Now();
    }
    TextCodeEnv = std::move(env);
}

void ResetTextCodeEnv() { TextCodeEnv = TTextCodeEnv{}; }

}  // namespace tolva
