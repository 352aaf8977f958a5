/*
 * Runs a driver program as a child and exchanges text with it over two pipes. send() writes a
 * command and then collects lines up to the first that starts with "Position=", which parseState()
 * can turn into numbers. Bytes that arrive beyond the line being returned wait in buffer_ for the
 * next readLine(). finish() closes the pipes and reaps the child, and the destructor does so if
 * the caller has not.
 */
#include "drive_process.h"

#include "child_process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace marbelin::test {

DriveProcess::DriveProcess(const std::string& driver) {
    // No other child (a second driver started while this one runs) holds our ends open: this
    // driver's input ends when we close it.
    const Child child = spawnChild(driver, {}, kChildStdin | kChildStdout);
    if (child.pid < 0)
        throw std::runtime_error("cannot start " + driver);
    pid_ = child.pid;
    toChild_ = child.toStdin;
    fromChild_ = child.fromStdout;
    // Process-wide: writing to a driver that has exited then fails with EPIPE, so send() throws
    // instead of the signal killing the test program.
    std::signal(SIGPIPE, SIG_IGN);
}

DriveProcess::~DriveProcess() {
    if (pid_ > 0)
        finish();
}

std::string DriveProcess::readLine() {
    for (;;) {
        // One read may bring part of a line or several: from "a\nPos" this returns "a" and keeps
        // "Pos" until more arrives.
        const auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t got = ::read(fromChild_, chunk, sizeof chunk);
        if (got <= 0)
            throw std::runtime_error("marbelin-drive ended early");
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> DriveProcess::send(const std::string& command) {
    const std::string text = command + "\nstate\n";
    std::size_t written = 0;
    // A pipe may accept only part of the text, so each write resumes where the last stopped.
    while (written < text.size()) {
        const ssize_t n = ::write(toChild_, text.data() + written, text.size() - written);
        if (n <= 0)
            throw std::runtime_error("marbelin-drive stopped reading");
        written += static_cast<std::size_t>(n);
    }
    std::vector<std::string> reply;
    do
        reply.push_back(readLine());
    while (reply.back().rfind("Position=", 0) != 0);
    return reply;
}

int DriveProcess::finish() {
    // Both ends are closed before waiting: a driver still writing then fails instead of
    // blocking on a full pipe that no one reads any more.
    if (toChild_ >= 0)
        ::close(toChild_);
    toChild_ = -1;
    if (fromChild_ >= 0)
        ::close(fromChild_);
    fromChild_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Keeps the destructor from waiting a second time.
    pid_ = -1;
    // Death by a signal is reported as shells do: SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

DriveState parseState(const std::string& line) {
    DriveState s;
    if (std::sscanf(line.c_str(),
                    "Position=%lld Attempted=%lld Correct=%lld CurrentLine=%lld AnswerState=%lld",
                    &s.position, &s.attempted, &s.correct, &s.currentLine, &s.answerState) != 5)
        throw std::runtime_error("not a state line: " + line);
    return s;
}

std::string driverPath() {
    const char* path = std::getenv("MARBELIN_DRIVE");
    if (!path)
        throw std::runtime_error("MARBELIN_DRIVE is not set");
    return path;
}

} // namespace marbelin::test
