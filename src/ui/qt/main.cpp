// tolva: the window the CAD host starts after writing JWC_TEMP.TXT beside it.

#include <QApplication>

#include <string>
#include <vector>

#include "ui/hand_back_mode.h"
#include "ui/qt/form1.h"
#include "util/path.h"

int main(int argc, char** argv) {
    // Must exist before the application paths are read and the form, a widget, is built.
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tolva－隙間探し"));
    const std::u16string exeDir = (QCoreApplication::applicationDirPath() + u'/').toStdU16String();
    const std::u16string datFile =
        tolva::ChangeExtOf(QCoreApplication::applicationFilePath().toStdU16String(), u".dat");
    std::vector<std::u16string> args;
    // The first argument is the program's own name, so the mode is read from the rest.
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        args.push_back(arg.toStdU16String());
    }
    // Declared after app, so it is destroyed first, while the application object still exists.
    tolva::TForm1 form(exeDir, datFile, tolva::HandBackModeFromArgs(args));
    form.show();
    return QApplication::exec();
}
