/*
 * Gathers the facts printed beside the figures from Linux's own text files, two system calls and
 * compiler macros. Each /proc or os-release value goes through field(), which falls back to
 * "unknown" so that a missing file or key does not stop the report.
 */
#include "machine.h"

#include <fstream>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace marbelin::bench {
namespace {

// The value after "key" and its separator on the first line of path that starts with key.
std::string field(const char* path, const std::string& key, char separator) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 can only match at the start, so this is a prefix test.
        if (line.rfind(key, 0) != 0)
            continue;
        const auto at = line.find(separator);
        if (at == std::string::npos)
            continue;
        std::string value = line.substr(at + 1);
        const auto start = value.find_first_not_of(" \t\"");
        const auto end = value.find_last_not_of(" \t\"");
        // A value such as "Some Linux" in double quotes comes back without them; one of only
        // blanks and quotes comes back empty.
        return start == std::string::npos ? "" : value.substr(start, end - start + 1);
    }
    return "unknown";
}

} // namespace

std::string loadAverages() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void printMachine(std::ostream& out) {
    utsname names{};
    ::uname(&names);
    // stol stops at the blank before "kB", and the leading 0 turns "unknown" into 0 instead of an
    // exception.
    const long kb = std::stol("0" + field("/proc/meminfo", "MemTotal", ':'));
    std::ostringstream memory;
    // Three significant digits: 16384000 kB prints as 15.6 GiB.
    memory.precision(3);
    memory << static_cast<double>(kb) / (1024.0 * 1024.0) << " GiB";
    out << "- CPU: " << field("/proc/cpuinfo", "model name", ':') << ", "
        << ::sysconf(_SC_NPROCESSORS_ONLN) << " cores online\n"
        << "- Memory: " << memory.str() << '\n'
        << "- System: " << field("/etc/os-release", "PRETTY_NAME", '=') << ", Linux "
        << names.release << '\n'
        << "- Compiler: "
#if defined(__clang__)
        << "clang " << __clang_version__
#elif defined(__GNUC__)
        << "g++ " << __VERSION__
#endif
        << '\n';
}

} // namespace marbelin::bench
