#pragma once
// Prints an analysis: the listing of the questions, the warnings in the FILE:LINE: form that
// editors and terminals link to, and the summary line, all in the locale's character set
// (inLocaleCharset).
#include "check/analysis.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace marbelin::check {

// How many warnings of one file are written; the rest are only counted. A hundred is more than
// any quiz needs to be mended one warning at a time, while a file of a million faulty lines (a
// text that is no quiz, or a hostile one) still gives a short report.
inline constexpr std::size_t kWarningLimit = 100;

// One row per question: number, line, answer in quotes, first line of the question text and
// how many continuation lines follow, e.g.
//    3  line 12  "Rome"  Capital of Italy?  (+2 lines)
void printListing(std::ostream& out, const Analysis& analysis);

// Writes the warnings of one file as the checks find them, each as one line
// FILE:LINE: warning: MESSAGE written at once, the first kWarningLimit of them; finish() then
// adds FILE: note: N more warnings not shown when there were more. FILE is escaped as answers
// are, so that a name holding a line break or a terminal control sequence still gives one line
// of this form. Owns the escaped name.
class WarningWriter : public FindingSink {
  public:
    WarningWriter(std::ostream& out, const std::string& fileName);
    // FILE:LINE: note: MESSAGE, at once: what the reading did, no warning and not counted.
    void note(std::size_t line, const std::string& message);
    void finish();

  protected:
    void receive(const Finding& finding) override;

  private:
    std::ostream& out_;
    std::string name_;
};

// FILE: 40 lines, 12 questions, 1 preamble line, read as UTF-8, 3 warnings
void printSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis,
                  std::size_t warnings);

// FILE: 400 entries, 388 questions, 12 left out, read as UTF-8, 3 warnings
void printDeckSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis,
                      std::size_t entries, std::size_t leftOut, std::size_t warnings);

} // namespace marbelin::check
