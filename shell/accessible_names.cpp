/*
 * Gives the window's controls the names and descriptions that a screen reader reads, from one
 * table walked once. The two label relations are recorded next, and the announcer is connected to
 * the same controls last. The widgets in the Components passed in must already exist, since they
 * are dereferenced without a null check.
 */
#include "accessible_names.h"

#include "accessible_interfaces.h"
#include "announcer.h"
#include "app_setup.h"
#include "main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace marbelin {

void describeForScreenReaders(const Components& c) {
    struct Description {
        QWidget* control;
        // Null leaves the control's name as it is.
        const char* name;
        // Must not be null, since the loop reads its first character; an empty string sets no
        // description.
        const char* description;
    };
    const Description descriptions[] = {
        {c.Image1, kApplicationTitle, "Banner"},
        {c.GroupBox1, "Score panel", ""},
        {c.Score, "Score", "Answers counted correct, over questions attempted"},
        {c.QNum, "Question number", "The number of the question on display"},
        {c.GroupBox3, "Command strip", ""},
        {c.Group, "Drill buttons",
         "Answer, Override and Next Rand are also keypad 1, 2 and 3 with Num Lock on"},
        {c.Answer, nullptr, "Return in the answer box, or keypad 1"},
        {c.Override, nullptr, "Ctrl+Return or Ctrl+Enter in the answer box, or keypad 2"},
        {c.Button2, nullptr, "Ctrl+R, or keypad 3"},
        {c.Next, nullptr, "Ctrl+N"},
        {c.Button1, nullptr, "Return in the number box"},
        {c.Button3, nullptr, "Ctrl+O"},
        {c.Start, nullptr, "Ctrl+O"},
        {c.ListWrong, "Wrong answers",
         "Filled by List Wrong: the number and the stored answer of each question answered "
         "wrongly"},
        {c.GroupBox2, "Answer", ""},
        {c.AnsBox, "Stored answer", "The answer of the question just answered"},
        {c.Question, "Question", "The question on display, or the verdict on the answer"},
        {c.Ans, "Your answer",
         "Type the answer here, then press Return. Ctrl+Return overrides, Ctrl+N goes to the "
         "next question, Ctrl+R to a random one"},
        {c.Skip, "Question number to skip to",
         "Skip To shows the question with this number; Return here presses it"},
    };
    // A button's name is its caption; the description names its keys.
    for (const Description& d : descriptions) {
        if (d.name)
            d.control->setAccessibleName(d.name);
        if (*d.description)
            d.control->setAccessibleDescription(d.description);
    }
    // Recorded apart from the table because these are relations between two widgets, which a line
    // edit's relations() adds to Qt's own.
    setAccessibleLabel(c.AnsBox, c.GroupBox2);
    setAccessibleLabel(c.Skip, c.Button1);
    // Slots run in connection order, so the window's own click handler for c.Wrong must be
    // connected before this call; otherwise the announcer would read the list before it is filled.
    installAnnouncer(c);
}

} // namespace marbelin
