#pragma once
// The one stand-in for the window's error box and notice dialog: it keeps every text it is
// given, in order, instead of showing it.
#include "controls/error_report.h"

#include <string>
#include <vector>

namespace marbelin::test {

class RecordingReporter : public Reporter {
  public:
    std::vector<std::string> errors;
    std::vector<std::string> notices;
    void showError(const std::string& text) override { errors.push_back(text); }
    void showNotice(const std::string& text) override { notices.push_back(text); }
};

} // namespace marbelin::test
