// marbelin-check: reads quiz files with the program's own engine and reports what it makes of
// them. The locale is set from the environment so that "valid bytes" means what the user's
// terminal and keyboard can show and type.
#include "run.h"

#include <clocale>
#include <iostream>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    return marbelin::check::runChecker(args, std::cout, std::cerr);
}
