#pragma once
// The one way the tests and the benchmarks start a program of the project as a child process,
// with pipes to the streams they talk to it through. posix_spawn, not fork: the benchmarks time
// the start, and a fork would copy the page tables of a large parent first. The parent's ends
// are close-on-exec, so that no other child holds them open: a child's input ends when its
// parent closes it.
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace marbelin::test {

enum ChildStream : unsigned { kChildStdin = 1, kChildStdout = 2, kChildStderr = 4 };

struct Child {
    pid_t pid = -1;   // -1: the program could not be started
    int toStdin = -1; // the parent's ends of the pipes asked for; -1 for the others
    int fromStdout = -1;
    int fromStderr = -1;
};

// Starts program with args (after program itself as argv[0]), with pipes to the streams asked
// for (the others are this process's own), and with the environment variables given set over
// this process's environment.
Child spawnChild(const std::string& program, const std::vector<std::string>& args, unsigned streams,
                 const std::vector<std::pair<std::string, std::string>>& environment = {});

} // namespace marbelin::test
