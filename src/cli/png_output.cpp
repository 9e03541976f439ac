/*
 * Draws a preview into a picture in memory, encodes it as PNG and only then writes the file,
 * stopping with a reason in error at the first step that fails. WritePreviewPng sets up the view
 * before it goes through WritePreviewPicture, which itself does no fitting.
 */
#include "cli/png_output.h"

#include <memory>
#include <system_error>

#include "attr/gra_attribute.h"
#include "cli/path_problem.h"
#include "cli/png_picture.h"
#include "gfx/text_code_env.h"
#include "gfx/view_fit.h"
#include "util/encoding.h"
#include "util/file_io.h"

namespace tolva {

bool WritePreviewPicture(const TJGdata& d, const PreviewOptions& o, const std::string& path, std::string& error) {
    // The window's display attributes and text-code context at the start of a run.
    ConfigureGraAtt();
    // CurLGrp indexes LGrpScale only from 0 to 15; with -1 or 16 the scale passed on is 1.0.
    const bool groupKnown = d.CurLGrp >= 0 && d.CurLGrp < 16;
    FillTextCodeEnv(d.ZumenFile, groupKnown ? d.LGrpScale[static_cast<std::size_t>(d.CurLGrp)] : 1.0);

    const std::unique_ptr<PngPicture> picture = MakePngPicture(o.width, o.height);
    if (!picture) {
        error = "no memory for a picture of that size";
        return false;
    }
    DrawPreview(picture->Surface(), d, o);
    const std::string bytes = picture->EncodePng();
    if (bytes.empty()) {
        error = "the picture cannot be encoded";
        return false;
    }
    std::error_code why;
    if (!WriteFileAtomically(PathOf(Utf8ToUtf16(path)), bytes, &why)) {
        error = ErrorWords(why);
        return false;
    }
    return true;
}

bool WritePreviewPng(const TJGdata& d, const std::string& path, int width, int height, bool marks, std::string& error) {
    // Comes before the fit, which is passed the pixel size but not d.
    d.GetMinMaxZahyo();
    FitViewToExtents(width, height);
    PreviewOptions o;
    o.width = width;
    o.height = height;
    o.marks = marks;
    return WritePreviewPicture(d, o, path, error);
}

}  // namespace tolva
