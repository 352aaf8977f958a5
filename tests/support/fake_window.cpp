/*
 * Text boxes and line lists count each read, set or add against their ControlFault before touching
 * their contents, so a refused call changes nothing. FakeWindow::open() passes quiz bytes to the
 * drill through a temporary file.
 */
#include "fake_window.h"

#include "engine/errors.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace marbelin::test {

// With failAfter at 2, two calls pass and the third throws; the count then stays at 0, so later
// calls throw too. A negative value never throws.
void ControlFault::hit() const {
    if (failAfter == 0)
        throw EOutOfMemory();
    if (failAfter > 0)
        --failAfter;
}

std::string FakeTextBox::text() const {
    fault.hit();
    return orOutOfMemory([&] { return value; });
}

void FakeTextBox::setText(std::string_view t) {
    fault.hit();
    orOutOfMemory([&] { value.assign(t); });
}

void FakeLineList::add(std::string_view line) {
    fault.hit();
    if (lines.size() >= capacity)
        throw EOutOfResources::unableToInsertLine();
    orOutOfMemory([&] { lines.emplace_back(line); });
}

void FakeNotice::showMessage(std::string_view text) {
    orOutOfMemory([&] { shown.emplace_back(text); });
}

std::string FakeOpenDialog::fileName() const {
    if (whenAsked)
        whenAsked();
    return orOutOfMemory([&] { return name; });
}

TempFile::TempFile(const std::string& bytes, const std::string& suffix) {
    std::string tmpl = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    tmpl += "/marbelin-test-XXXXXX" + suffix;
    // Replaces the six X's in place, and needs the suffix length to find them: 4 for ".txt".
    int fd = ::mkstemps(tmpl.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        std::abort();
    ::close(fd);
    path_ = tmpl;
    std::ofstream(path_, std::ios::binary) << bytes;
}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}

void FakeWindow::open(const std::string& bytes, const std::string& suffix) {
    // Removed on return, so the drill can read it only during openQuiz().
    TempFile file(bytes, suffix);
    Open.name = file.path();
    drill.openQuiz();
}

} // namespace marbelin::test
