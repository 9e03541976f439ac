// tolva.exe: the window the CAD host starts after writing JWC_TEMP.TXT beside it.

#include "util/windows_api.h"

#include <commctrl.h>

#include "ui/win32/form1.h"
#include "util/path.h"
#include "util/platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    tolva::TForm1::RegisterClasses(instance);

    tolva::TForm1 form(tolva::ExecutableDir(), tolva::ChangeExtOf(tolva::ExecutablePath(), u".dat"));
    if (form.Handle() == nullptr) {
        return 1;
    }
    form.Show(showCommand);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!form.PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
