#include "cli/png_output.h"

#include <memory>

#include "attr/gra_attribute.h"
#include "cli/png_picture.h"
#include "drawing/preview.h"
#include "gfx/text_code_env.h"
#include "gfx/view_fit.h"

namespace tolva {

bool WritePreviewPng(const TJGdata& d, const std::string& path, int width, int height, bool marks,
                     std::string& error) {
    // The window's display attributes and text-code context at the start of a run.
    ConfigureGraAtt();
    const bool groupKnown = d.CurLGrp >= 0 && d.CurLGrp < 16;
    FillTextCodeEnv(d.ZumenFile, groupKnown ? d.LGrpScale[static_cast<std::size_t>(d.CurLGrp)] : 1.0);

    d.GetMinMaxZahyo();
    FitViewToExtents(width, height);

    const std::unique_ptr<PngPicture> picture = MakePngPicture(width, height);
    if (!picture) {
        error = "no memory for a picture of that size";
        return false;
    }
    PreviewOptions o;
    o.width = width;
    o.height = height;
    o.marks = marks;
    DrawPreview(picture->Surface(), d, o);
    if (!picture->Save(path)) {
        error = "cannot be written";
        return false;
    }
    return true;
}

}  // namespace tolva
