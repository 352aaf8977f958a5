/*
 * Starts a program with posix_spawn and hands back the parent's ends of the requested pipes. The
 * pipes are made first, then the argument and environment arrays, then the dup2 actions that the
 * child carries out before the program runs. Afterwards the parent closes the child's ends, and on
 * failure its own ends too, so a failed start returns the default Child.
 */
#include "child_process.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace marbelin::test {

Child spawnChild(const std::string& program, const std::vector<std::string>& args, unsigned streams,
                 const std::vector<std::pair<std::string, std::string>>& environment) {
    Child child;
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    // An end that was never opened, or is already closed, holds -1, so this can run at any stage.
    const auto closeAll = [&] {
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            if (fd >= 0)
                ::close(fd);
    };
    if (((streams & kChildStdin) && ::pipe2(in, O_CLOEXEC) != 0) ||
        ((streams & kChildStdout) && ::pipe2(out, O_CLOEXEC) != 0) ||
        ((streams & kChildStderr) && ::pipe2(err, O_CLOEXEC) != 0)) {
        closeAll();
        return child;
    }

    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers refer into words, which must not grow once they are taken: moving the strings
    // could leave them dangling.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // This process's environment, with the variables given replacing their namesakes.
    std::vector<std::string> settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting = *entry;
        const std::string name = setting.substr(0, setting.find('='));
        bool replaced = false;
        // Given {"LANG", "C"}, an inherited "LANG=de" is left out here and "LANG=C" is added
        // below, so the child sees one value.
        for (const auto& [given, value] : environment)
            replaced = replaced || given == name;
        if (!replaced)
            settings.push_back(setting);
    }
    for (const auto& [name, value] : environment)
        settings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);

    // dup2 gives the child its own ends without the close-on-exec flag.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams & kChildStdin)
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    if (streams & kChildStdout)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (streams & kChildStderr)
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);

    // While the parent held a write end of the child's output, reading that pipe would never reach
    // its end, even after the child exits. The -1 keeps closeAll from closing a descriptor twice.
    for (int* fd : {&in[0], &out[1], &err[1]}) // the child's ends
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    if (spawned != 0) {
        closeAll();
        return child;
    }
    // Child has no destructor: the caller must close these descriptors and wait for pid.
    child.pid = pid;
    child.toStdin = in[1];
    child.fromStdout = out[0];
    child.fromStderr = err[0];
    return child;
}

} // namespace marbelin::test
