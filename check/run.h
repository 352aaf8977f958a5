#pragma once
// The checker's command line: options, one analysis per file named, what is printed where, and
// the exit status. Everything but setting the locale and choosing the streams, so that tests
// run it in-process.
#include <ostream>
#include <string>
#include <vector>

namespace marbelin::check {

enum ExitStatus : int {
    kClean = 0,      // every file read, no warning
    kWarnings = 1,   // every file read, some warning
    kUnreadable = 2, // a file could not be read, or the command line was wrong
};

// args are the arguments after the program name. The listing and summaries go to out, the
// warnings and error messages to err.
int runChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace marbelin::check
