#pragma once
// Runs marbelin-drive as a child process and talks to it a command at a time: the driver
// flushes after every command, so each reply can be read before the next command is sent.
#include <string>
#include <sys/types.h>
#include <vector>

namespace marbelin::test {

class DriveProcess {
  public:
    explicit DriveProcess(const std::string& driver);
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    // Sends one command and returns every line it printed. A `state` command is sent after it
    // to mark the end of the reply; its line is returned last.
    std::vector<std::string> send(const std::string& command);
    // Closes the script and returns the driver's exit code.
    int finish();
    // The driver's process id, to read its use of time and memory from /proc.
    pid_t pid() const { return pid_; }

  private:
    std::string readLine();

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

// The fields of a `state` line.
struct DriveState {
    long long position = 0, attempted = 0, correct = 0, currentLine = 0, answerState = 0;
};
DriveState parseState(const std::string& line);

// The path of marbelin-drive, from the MARBELIN_DRIVE environment variable set by CTest.
std::string driverPath();

} // namespace marbelin::test
