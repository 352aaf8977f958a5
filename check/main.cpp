// marbelin-check: reads quiz files with the program's own engine and reports what it makes of
// them. The locale is set from the environment so that "valid bytes" means what the user's
// terminal and keyboard can show and type, and the messages are in the user's language.
#include "check/output_locale.h"
#include "check/run.h"
#include "engine/messages.h"

#include <iostream>

int main(int argc, char** argv) {
    marbelin::messages::setLocaleFromEnvironment();
    marbelin::messages::useCatalogues(marbelin::messages::installedLocaleDir());
    marbelin::check::chooseOutputLocale();
    std::vector<std::string> args(argv + 1, argv + argc);
    return marbelin::check::runChecker(args, std::cout, std::cerr);
}
