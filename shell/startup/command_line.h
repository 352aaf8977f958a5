#pragma once
// The quiz file named on the command line, as a file manager's "Open with" passes it: opened at
// start exactly as if it had been chosen in the open dialog. Owns nothing.
#include "decks/direction.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace marbelin {

class MainWindow;

// Takes the direction options (deck_direction.h) out of argv, before the first "--", argc
// shrinking with them; raises EDirectionError for one that is malformed. Run before Qt sees
// argv: Qt reads "--reverse" as its own "-reverse", a right-to-left layout.
void takeDirectionArguments(int& argc, char** argv, decks::DirectionRequest& direction);

// The arguments after the program's name, as bytes (the file name as the system spells it).
// Qt's own options (-platform, -style, ...) must have been taken out already, as QApplication
// does. The first "--" ends the options and is left out; every argument after it is a name.
std::vector<std::string> quizArguments(int argc, char** argv);

// Nothing without an argument. Otherwise presses Open Quiz File with a dialog that answers
// with the first argument, so that the file goes through the same load, errors and stage change
// as one chosen by the user, a deck read in the direction given; more than one argument is reported
// on err (the name opened quoted as the checker quotes names) and the rest ignored.
void openNamedQuiz(MainWindow& window, const std::vector<std::string>& arguments, std::ostream& err,
                   const decks::DirectionRequest& direction = {});

} // namespace marbelin
