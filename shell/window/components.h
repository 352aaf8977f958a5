#pragma once
// Components, the window's controls and timers as the C++ reaches them. A header of its own so
// that what only names the controls (the form, the scenario driver) need not see the window.
#include "controls/widgets.h"

class QComboBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QTimer;

namespace marbelin {

// The components of the window: the scroll area and the client area it scrolls, every control
// of the form (form.h, where each is described), and the two timers. The drill's own lists and
// the hidden scan position are no controls here: Drill::quizLines(), Drill::questionIndex() and
// MainWindow::indexText() hold them.
struct Components {
    ScrollBox* scroll = nullptr; // scroll bars when the window is smaller than its controls
    Canvas* canvas = nullptr;    // the client area the controls lie on
    QLabel* banner = nullptr;
    QListView* ListWrong = nullptr;
    Frame* answerFrame = nullptr;
    Frame* barFrame = nullptr;
    Frame* scoreFrame = nullptr;
    Edit* Score = nullptr;
    QPlainTextEdit* Question = nullptr;
    Edit* Ans = nullptr;
    Edit* AnsBox = nullptr;
    Edit* QNum = nullptr;
    Frame* Group = nullptr;
    Button* nextRandomButton = nullptr;
    Button* Next = nullptr;
    Button* Override = nullptr;
    Button* Answer = nullptr;
    Button* Wrong = nullptr;
    Button* DoWrong = nullptr;
    Button* Continue = nullptr;
    Button* skipToButton = nullptr;
    Edit* Skip = nullptr;
    Button* Start = nullptr;
    Button* openButton = nullptr;
    QComboBox* Direction = nullptr;
    QTimer* scoreTimer = nullptr;
    QTimer* reseedTimer = nullptr;
};

} // namespace marbelin
