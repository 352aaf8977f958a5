// The window's stored settings: every component with its place, look, initial content,
// visibility and tab order, created in stacking order.
#include "app_setup.h"
#include "artwork.h"
#include "banner_source.h"
#include "contrast.h"
#include "focus_ring.h"
#include "main_window.h"
#include "widgets.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

namespace marbelin {

namespace {

const QColor clNavy(0, 0, 128);
const QColor clYellow(255, 255, 0);
const QColor clWhite(255, 255, 255);

// The colour of an active title bar. Qt's palette has no role for it; desktop themes draw it
// as a deeper shade of the selection colour, and so do we.
QColor activeCaptionColour(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::Highlight).darker(135);
}

// Fill and text colours of a control; every colour group alike, so that the look does not
// change when the window loses the focus. The text keeps its colour where it stands out from
// the fill; where the user's colour scheme makes the fill too close to it, it takes one that
// does (contrast.h).
void paint(QWidget* control, const QColor& fill, const QColor& text) {
    QPalette palette = control->palette();
    const QColor shown = readableOn(text, fill, palette);
    palette.setColor(QPalette::Base, fill);
    palette.setColor(QPalette::Text, shown);
    palette.setColor(QPalette::WindowText, shown);
    control->setPalette(palette);
}

// The text colour of a control drawn straight on the window's fill, the scheme's selection
// colour, in each colour group. Where the wanted colour is the scheme's own colour for text on
// a selection, the scheme's pairing stands, as it does for every selected item of the desktop.
void setTextColourOnWindowFill(QWidget* control, const QColor& text) {
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor fill = palette.color(group, QPalette::Highlight);
        const QColor shown = text == palette.color(group, QPalette::HighlightedText)
                                 ? text
                                 : readableOn(text, fill, palette, group);
        palette.setColor(group, QPalette::WindowText, shown);
        palette.setColor(group, QPalette::Text, shown);
    }
    control->setPalette(palette);
}

// Draws the keyboard focus so that it shows on the window's fill (focus_ring.h).
void showFocus(Components& c, QWidget* window) {
    auto* ring = new FocusRing(window);
    for (QWidget* control : std::initializer_list<QWidget*>{
             c.ListWrong, c.GroupBox2, c.GroupBox3, c.GroupBox1, c.Score, c.Question, c.Ans,
             c.AnsBox,    c.QNum,      c.Group,     c.Button2,   c.Next,  c.Override, c.Answer,
             c.Wrong,     c.DoWrong,   c.Continue,  c.Button1,   c.Skip,  c.Start,    c.Button3})
        ring->watch(control, c.canvas);
}

template <typename Widget> Widget* place(Widget* control, const char* name, QRect bounds) {
    control->setObjectName(name);
    control->setGeometry(bounds);
    return control;
}

Edit* makeEdit(QWidget* parent, const char* name, QRect bounds, bool border, bool readOnly,
               const char* text) {
    auto* edit = place(new Edit(parent), name, bounds);
    edit->setFrame(border);
    edit->setReadOnly(readOnly);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(text);
    return edit;
}

Button* makeButton(QWidget* parent, const char* name, QRect bounds, const char* caption) {
    auto* button = place(new Button(caption, parent), name, bounds);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

Frame* makeFrame(QWidget* parent, const char* name, QRect bounds, const char* title) {
    auto* frame = place(new Frame(title, parent), name, bounds);
    frame->setFocusPolicy(Qt::NoFocus); // reached only by the arrow keys
    return frame;
}

// Tab order, tab stops and the focus a click gives: every control takes the focus from a
// click, only the tab stops from Tab. The focus chain follows the tab order, each container's
// children right after it.
void setTabOrder(Components& c) {
    struct Entry {
        QWidget* control;
        int order;
        bool tabStop;
    };
    const std::vector<Entry> window = {
        {c.GroupBox1, 0, false}, {c.Score, 1, false},    {c.Start, 2, false},
        {c.Question, 3, false},  {c.Ans, 4, true},       {c.ListWrong, 5, false},
        {c.GroupBox2, 6, false}, {c.AnsBox, 8, false},   {c.QNum, 11, true},
        {c.Group, 12, false},    {c.Button3, 13, false}, {c.GroupBox3, 14, false},
    };
    const std::vector<Entry> group = {
        {c.Button2, 0, false}, {c.Next, 1, false},   {c.Override, 2, false},
        {c.Answer, 3, false},  {c.Wrong, 4, false},  {c.DoWrong, 5, false},
        {c.Continue, 6, true}, {c.Button1, 7, true}, {c.Skip, 8, true},
    };
    std::vector<QWidget*> chain;
    for (const auto* list : {&window, &group}) {
        for (const Entry& e : *list) {
            e.control->setProperty(kTabOrderProperty, e.order);
            if (!qobject_cast<QGroupBox*>(e.control)) // frames keep Qt::NoFocus
                e.control->setFocusPolicy(e.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
    for (const Entry& e : window) {
        chain.push_back(e.control);
        if (e.control == c.Group)
            for (const Entry& g : group)
                chain.push_back(g.control);
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

Components buildComponents(QWidget* window) {
    Components c;
    window->setObjectName("Test");
    window->setWindowTitle(kWindowCaption);
    // The application's icon (setupApplication sets it to the same pictures) where it is set:
    // decoding every size again would only cost start-up time.
    const QIcon applicationIcon = QApplication::windowIcon();
    window->setWindowIcon(applicationIcon.isNull() ? appIcon() : applicationIcon);
    window->setFont(windowFont(kSansSerifFace, 11));
    window->setFocusPolicy(Qt::NoFocus);
    window->move(160, 109);
    window->resize(kClientWidth, kClientHeight);

    c.scroll = new ScrollBox(window);
    c.scroll->setFrameShape(QFrame::NoFrame);
    c.scroll->setFocusPolicy(Qt::NoFocus);
    c.scroll->setWidgetResizable(true);
    c.scroll->setGeometry(window->rect());
    auto* canvas = new Canvas;
    canvas->setObjectName("canvas");
    canvas->setMinimumSize(617, 477); // the right and bottom edges of the farthest controls
    c.scroll->setWidget(canvas);
    c.canvas = canvas;
    const QColor activeCaption = activeCaptionColour(window->palette());

    c.Image1 = place(new QLabel(canvas), "Image1", {0, 0, 253, 49});
    c.Image1->setScaledContents(true); // squeezed from 56 to 49 rows, not cropped
    new BannerSource(c.Image1);

    c.ListWrong = place(new QListView(canvas), "ListWrong", {8, 120, 201, 129});
    c.ListWrong->setFont(windowFont(kSansSerifFace, 16));
    paint(c.ListWrong, clNavy, clWhite);
    c.ListWrong->setUniformItemSizes(true);
    c.ListWrong->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.ListWrong->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    c.GroupBox2 = makeFrame(canvas, "GroupBox2", {216, 112, 399, 137}, "Answer");
    c.GroupBox2->setFont(windowFont(kSansSerifFace, 16));
    setTextColourOnWindowFill(c.GroupBox2, clWhite);
    c.GroupBox3 = makeFrame(canvas, "GroupBox3", {8, 50, 607, 65}, "");
    c.GroupBox3->setFont(windowFont(kSansSerifFace, 12));
    c.GroupBox1 = makeFrame(canvas, "GroupBox1", {256, 0, 361, 49}, "");

    c.Score = makeEdit(canvas, "Score", {264, 16, 241, 26}, false, true, "Score:");
    c.Score->setFont(windowFont(kVerdanaFace, 16, true));
    paint(c.Score, activeCaption, clYellow);

    c.Question = place(new QPlainTextEdit(canvas), "Question", {5, 256, 609, 201});
    c.Question->setFont(windowFont(kVerdanaFace, 15));
    paint(c.Question, activeCaption, clWhite);
    c.Question->setReadOnly(true);
    c.Question->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.Question->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    c.Question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.Question->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    c.Ans = makeEdit(canvas, "Ans", {5, 456, 609, 21}, true, false, "Ans");

    c.AnsBox = makeEdit(canvas, "AnsBox", {224, 136, 377, 105}, false, true, "");
    c.AnsBox->setFont(windowFont(kVerdanaFace, 19, true));
    c.AnsBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paint(c.AnsBox, activeCaption, clYellow);

    c.QNum = makeEdit(canvas, "QNum", {496, 16, 105, 25}, false, true, "Question 1");
    c.QNum->setFont(windowFont(kSansSerifFace, 16));
    paint(c.QNum, clNavy, clYellow);

    c.Group = makeFrame(canvas, "Group", {8, 50, 607, 65}, "");
    c.Group->setFont(windowFont(kSansSerifFace, 12));
    c.Group->hide();
    c.Button2 = makeButton(c.Group, "Button2", {8, 37, 57, 25}, "Next Rand");
    c.Next = makeButton(c.Group, "Next", {8, 8, 57, 25}, "Next");
    c.Override = makeButton(c.Group, "Override", {72, 8, 57, 25}, "Override");
    c.Answer = makeButton(c.Group, "Answer", {136, 8, 57, 25}, "Answer");
    c.Wrong = makeButton(c.Group, "Wrong", {200, 8, 57, 25}, "List Wrong");
    c.DoWrong = makeButton(c.Group, "DoWrong", {264, 8, 57, 25}, "Do Wrong");
    c.Continue = makeButton(c.Group, "Continue", {328, 8, 57, 25}, "Continue");
    c.Button1 = makeButton(c.Group, "Button1", {392, 8, 57, 25}, "Skip To:");
    c.Skip = makeEdit(c.Group, "Skip", {456, 12, 65, 21}, true, false, "Question #");

    c.Start = makeButton(canvas, "Start", {256, 80, 73, 25}, "Start");
    c.Start->hide();
    c.Button3 = makeButton(canvas, "Button3", {256, 80, 81, 25}, "Open Quiz File");

    c.Timer1 = new QTimer(window);
    c.Timer1->setObjectName("Timer1");
    c.Timer1->setInterval(1000);
    c.Timer2 = new QTimer(window);
    c.Timer2->setObjectName("Timer2");
    c.Timer2->setInterval(20000);

    setTabOrder(c);
    showFocus(c, window);
    // Entering the window gives Ans the focus with its text selected, ready to be typed over.
    c.Ans->setFocus(Qt::OtherFocusReason);
    c.Ans->selectAll();
    return c;
}

} // namespace marbelin
