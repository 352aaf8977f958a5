#pragma once
// What the checker makes of one quiz file: how the program will drill it (its questions, as the
// engine's own reading and question index give them) and what in it is likely a mistake. The
// questions are built on demand from the index, as views into the QuizText analysed, which must
// outlive them; the findings are handed to a sink one by one, in line order, as the checks make
// them, and never gathered. Reads and prints nothing.
#include "check/findings.h"
#include "check/question_list.h"
#include "engine/quiz_text.h"
#include "engine/text_encoding.h"

#include <cstddef>
#include <string>
#include <vector>

namespace marbelin::check {

struct Analysis {
    std::string encoding = kUtf8; // the quiz's encoding as the program decides it (an iconv name)
    std::size_t lineCount = 0;
    std::size_t preambleLines = 0;
    QuestionList questions;
    // For a deck: each question's line in the deck, which the listing and warnings name
    // instead of the line of the quiz text it became; empty for a quiz file.
    std::vector<std::size_t> sourceLines;
    // What those numbers count: a sheet's rows and a card file's cards are not lines.
    // An Anki package's notes are numbered like the cards.
    enum class Position { Line, Row, Card, Note } position = Position::Line;
};

// The encoding, the line counts and the questions of text: what the listing and the summary
// show.
Analysis analyse(const QuizText& text);
// The same for text whose encoding was decided elsewhere (a deck's, by its reader).
Analysis analyse(const QuizText& text, const std::string& encoding);

// Runs every check on text, of which analysis is the analysis, and hands the findings to sink
// in line order (those of one line in a fixed order of checks), each as soon as its line is
// reached. Besides the text and the index, it keeps only the distinct questions seen so far,
// as question numbers, to find repeated ones.
void check(const QuizText& text, const Analysis& analysis, FindingSink& sink);

} // namespace marbelin::check
