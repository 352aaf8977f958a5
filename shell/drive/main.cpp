// marbelin-drive: plays a script of user actions against the real window, on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise, and prints what happens. The script comes
// from the file named as the one argument, or from standard input.
#include "drive/driver.h"
#include "startup/app_setup.h"

#include <QApplication>

#include <fstream>
#include <iostream>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2) {
        std::cerr << "usage: marbelin-drive [SCRIPT]\n";
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        file.open(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "marbelin-drive: cannot read " << argv[1] << '\n';
            return 2;
        }
    }
    QApplication app(argc, argv);
    marbelin::setupApplication(app);
    marbelin::drive::Driver driver(std::cout);
    return driver.run(argc == 2 ? static_cast<std::istream&>(file) : std::cin, std::cerr);
}
