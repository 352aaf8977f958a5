#pragma once
// Redirects the process's standard error (file descriptor 2, so C stdio, iostreams and Qt's
// message handler alike) into a temporary file for as long as the object lives.
#include <QByteArray>
#include <cstdio>
#include <unistd.h>

namespace marbelin::test {

class StderrCapture {
  public:
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(2);
        if (file_ != nullptr && saved_ >= 0)
            dup2(fileno(file_), 2);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture() { restore(); }

    // Whether the redirection is in place; a test should fail rather than trust an empty text.
    bool active() const { return file_ != nullptr && saved_ >= 0; }

    // Ends the redirection and returns what was written meanwhile.
    QByteArray text() {
        restore();
        return captured_;
    }

  private:
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        if (file_ != nullptr) {
            std::rewind(file_);
            char buf[512];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0)
                captured_.append(buf, static_cast<qsizetype>(n));
            std::fclose(file_);
            file_ = nullptr;
        }
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
    QByteArray captured_;
};

} // namespace marbelin::test
