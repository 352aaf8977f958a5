#pragma once
// Prints an analysis: the listing of the questions, the warnings in the FILE:LINE: form that
// editors and terminals link to, and the summary line. Owns no state.
#include "analysis.h"

#include <ostream>
#include <string>

namespace marbelin::check {

// One row per question: number, line, answer in quotes, first line of the question text and
// how many continuation lines follow, e.g.
//    3  line 12  "Rome"  Capital of Italy?  (+2 lines)
void printListing(std::ostream& out, const Analysis& analysis);

// One line per finding: FILE:LINE: warning: MESSAGE. FILE is escaped as answers are, so that
// a name holding a line break or a terminal control sequence still gives one line of this form.
void printWarnings(std::ostream& out, const std::string& fileName, const Analysis& analysis);

// FILE: 40 lines, 12 questions, 1 preamble line, read as UTF-8, no warnings
void printSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis);

} // namespace marbelin::check
