// tolva: the window the CAD host starts after writing JWC_TEMP.TXT beside it.

#include <QApplication>

#include "ui/qt/form1.h"
#include "util/path.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tolva－隙間探し"));
    const std::u16string exeDir = (QCoreApplication::applicationDirPath() + u'/').toStdU16String();
    const std::u16string datFile =
        tolva::ChangeExtOf(QCoreApplication::applicationFilePath().toStdU16String(), u".dat");
    tolva::TForm1 form(exeDir, datFile);
    form.show();
    return QApplication::exec();
}
