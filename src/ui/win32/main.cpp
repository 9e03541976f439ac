// tolva.exe: the window the CAD host starts after writing JWC_TEMP.TXT beside it.

#include "util/windows_api.h"

#include <commctrl.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "ui/hand_back_mode.h"
#include "ui/win32/form1.h"
#include "util/path.h"
#include "util/platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Registration comes before the form is constructed, because a window can't be created from a
    // class name the system doesn't know yet.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    tolva::TForm1::RegisterClasses(instance);

    // The C runtime has split the command line already.
    std::vector<std::u16string> args;
    // Entry 0 is the program's own name, so an __argc of 3 gives two arguments.
    for (int i = 1; __wargv != nullptr && i < __argc; ++i) {
        args.emplace_back(__wargv[i], __wargv[i] + std::wcslen(__wargv[i]));
    }
    tolva::TForm1 form(tolva::ExecutableDir(), tolva::ChangeExtOf(tolva::ExecutablePath(), u".dat"),
                       tolva::HandBackModeFromArgs(args));
    if (form.Handle() == nullptr) {
        return 1;
    }
    form.Show(showCommand);

    MSG msg;
    // GetMessageW gives 0 for WM_QUIT but -1 for an error, so a plain nonzero test would keep
    // looping on a failure.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!form.PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The wParam of WM_QUIT carries the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}
