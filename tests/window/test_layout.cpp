// The window as it is created: its own settings, every control's place, kind, look, initial
// content and tab stop, the stacking order, the timers and the scroll bars.
#include "window_fixture.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace marbelin;

// Each slot that needs a window builds its own MainWindow on the stack, so no check sees what
// another one changed. Only the scroll bar test shows its window; the others read the state the
// constructor left, which is why visibility is asked relative to the window.
class LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the other slots, so what setupApplication sets on the
    // application is in place before any window or font is made.
    void initTestCase() { setupApplication(*qApp); }

    void windowSettings() {
        MainWindow window;
        QCOMPARE(window.objectName(), QString("Test"));
        QCOMPARE(window.pos(), QPoint(160, 109));
        QCOMPARE(window.size(), QSize(kClientWidth, kClientHeight));
        QVERIFY(!window.isMaximized());
        QVERIFY(!window.windowIcon().isNull());
        // family() gives back the name that was asked for, not the face found for it, so this
        // holds on a machine without that font too. The face really used is checked in
        // fontsMapToInstalledFaces.
        QCOMPARE(window.font().family(), QString("MS Sans Serif"));
        QCOMPARE(window.font().pixelSize(), 11);
        // The count is compared first because a failed QCOMPARE leaves the test, which keeps the
        // indexes below in range. The second and fourth parts are left unchecked.
        const QStringList caption = window.windowTitle().split(" -- ");
        QCOMPARE(caption.size(), 4);
        QCOMPARE(caption[0], QString("Marbelin"));
        QCOMPARE(caption[2], QString("Version 1.3"));
        QCOMPARE(QApplication::applicationName(), QString("Marbelin"));
    }

    void fontsMapToInstalledFaces() {
        // QFontInfo reports the face the font system picked, so this depends on the installed
        // fonts as well as on the mapping.
        QCOMPARE(QFontInfo(QFont("MS Sans Serif")).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(QFont("Verdana")).family(), QString("DejaVu Sans"));
    }

    // Each row is one run of controls(). Bounds are relative to the parent: Next at (8, 8) in
    // Group, itself at (8, 50), stands at (16, 58) on the canvas.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("content");

        const int tab = Qt::StrongFocus, click = Qt::ClickFocus, none = Qt::NoFocus;
        const QString ms = "MS Sans Serif", vd = "Verdana";
        // The name is both the row's tag and the object name that controls() looks up. The values
        // must be streamed in the order and with the exact types of the columns above.
        auto row = [](const char* name, const char* kind, const char* parent, QRect r, bool shown,
                      int focus, QString face, int px, bool bold, const char* content) {
            QTest::newRow(name) << QString(name) << QString(kind) << QString(parent) << r << shown
                                << focus << face << px << bold << QString(content);
        };
        row("Image1", "QLabel", "canvas", {0, 0, 253, 49}, true, none, ms, 11, false, "");
        row("ListWrong", "QListView", "canvas", {8, 120, 201, 129}, true, click, ms, 16, false, "");
        row("GroupBox2", "QGroupBox", "canvas", {216, 112, 399, 137}, true, none, ms, 16, false,
            "Answer");
        row("GroupBox3", "QGroupBox", "canvas", {8, 50, 607, 65}, true, none, ms, 12, false, "");
        row("GroupBox1", "QGroupBox", "canvas", {256, 0, 361, 49}, true, none, ms, 11, false, "");
        row("Score", "QLineEdit", "canvas", {264, 16, 241, 26}, true, click, vd, 16, true,
            "Score:");
        row("Question", "QPlainTextEdit", "canvas", {5, 256, 609, 201}, true, click, vd, 15, false,
            "Question");
        row("Ans", "QLineEdit", "canvas", {5, 456, 609, 21}, true, tab, ms, 11, false, "Ans");
        row("AnsBox", "QLineEdit", "canvas", {224, 136, 377, 105}, true, click, vd, 19, true, "");
        // QNum overlaps the right end of Score, which reaches from x = 264 to 504 while QNum
        // begins at 496. QNum is later in the stacking order, so it is drawn over those 9 pixels.
        row("QNum", "QLineEdit", "canvas", {496, 16, 105, 25}, true, tab, ms, 16, false,
            "Question 1");
        // Group has exactly the rectangle of GroupBox3 and lies above it once shown. While it is
        // hidden its children count as hidden too, so their rows say false whatever their own flag
        // is.
        row("Group", "QGroupBox", "canvas", {8, 50, 607, 65}, false, none, ms, 12, false, "");
        row("Button2", "QPushButton", "Group", {8, 37, 57, 25}, false, click, ms, 12, false,
            "Next Rand");
        row("Next", "QPushButton", "Group", {8, 8, 57, 25}, false, click, ms, 12, false, "Next");
        row("Override", "QPushButton", "Group", {72, 8, 57, 25}, false, click, ms, 12, false,
            "Override");
        row("Answer", "QPushButton", "Group", {136, 8, 57, 25}, false, click, ms, 12, false,
            "Answer");
        row("Wrong", "QPushButton", "Group", {200, 8, 57, 25}, false, click, ms, 12, false,
            "List Wrong");
        row("DoWrong", "QPushButton", "Group", {264, 8, 57, 25}, false, click, ms, 12, false,
            "Do Wrong");
        row("Continue", "QPushButton", "Group", {328, 8, 57, 25}, false, tab, ms, 12, false,
            "Continue");
        row("Button1", "QPushButton", "Group", {392, 8, 57, 25}, false, tab, ms, 12, false,
            "Skip To:");
        row("Skip", "QLineEdit", "Group", {456, 12, 65, 21}, false, tab, ms, 12, false,
            "Question #");
        // Start and Button3 share their top left corner, and only Button3 is shown at creation.
        row("Start", "QPushButton", "canvas", {256, 80, 73, 25}, false, click, ms, 11, false,
            "Start");
        row("Button3", "QPushButton", "canvas", {256, 80, 81, 25}, true, click, ms, 11, false,
            "Open Quiz File");
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QFETCH(bool, shown);
        QFETCH(int, focus);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QString, content);

        MainWindow window;
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        // inherits() also accepts a subclass, so a control may be of a class derived from the kind
        // in the row. On failure the message gives its real class.
        QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), bounds);
        // The window is never shown here, so isVisible() would be false for every control.
        // isVisibleTo() tells whether the control would appear if the window did.
        QCOMPARE(control->isVisibleTo(&window), shown);
        QCOMPARE(static_cast<int>(control->focusPolicy()), focus);
        QCOMPARE(control->font().family(), face);
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);

        // A QLabel matches no branch and a list only has its rows counted, so for both the text
        // stays empty and must meet an empty content column.
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            text = edit->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            text = memo->toPlainText();
        else if (auto* button = qobject_cast<QPushButton*>(control))
            text = button->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            text = frame->title();
        else if (auto* list = qobject_cast<QListView*>(control))
            QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(text, content);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void readOnlyBoxesAndBorders() {
        MainWindow window;
        const Components& c = window.components();
        for (QLineEdit* edit : {c.Score, c.AnsBox, c.QNum})
            QVERIFY2(edit->isReadOnly() && !edit->hasFrame(), qPrintable(edit->objectName()));
        for (QLineEdit* edit : {c.Ans, c.Skip})
            QVERIFY2(!edit->isReadOnly() && edit->hasFrame(), qPrintable(edit->objectName()));
        QVERIFY(c.Question->isReadOnly());
        // With the horizontal bar off, a long line can be read to its end only because it wraps at
        // the width of the box.
        QCOMPARE(c.Question->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(c.Question->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(c.Question->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // alignment() is a set of flags; testing the one bit leaves the horizontal alignment open.
        QVERIFY(c.AnsBox->alignment() & Qt::AlignTop);
        QCOMPARE(c.ListWrong->frameShape(), QFrame::StyledPanel);
    }

    void colours() {
        MainWindow window;
        const Components& c = window.components();
        const QColor navy(0, 0, 128), yellow(255, 255, 0), white(255, 255, 255);
        // The shared fill is read from Score instead of being written out, so the loop below
        // proves that Question and AnsBox have the same one. The next check rules out navy and the
        // window's own base colour, which a control with no palette of its own could show.
        const QColor caption = c.Score->palette().color(QPalette::Base);
        QVERIFY(caption != navy && caption != window.palette().color(QPalette::Base));
        struct Expected {
            QWidget* control;
            QColor fill;
            QColor text;
        };
        for (const Expected& e :
             {Expected{c.ListWrong, navy, white}, Expected{c.Score, caption, yellow},
              Expected{c.Question, caption, white}, Expected{c.AnsBox, caption, yellow},
              Expected{c.QNum, navy, yellow}}) {
            QCOMPARE(e.control->palette().color(QPalette::Base), e.fill);
            QCOMPARE(e.control->palette().color(QPalette::Text), e.text);
        }
        // A group box draws its title in WindowText, not in Text, so it stands apart from the
        // loop.
        QCOMPARE(c.answerFrame->palette().color(QPalette::WindowText), white);

        // The client area is filled with the highlight colour, beyond the controls too.
        window.resize(800, 600);
        // grab() renders the window without showing it. The controls end at x = 617 and y = 477,
        // so the pixel at (790, 590) can only be background.
        const QImage image = window.grab().toImage();
        QCOMPARE(image.pixelColor(790, 590), window.palette().color(QPalette::Highlight));
    }

    void bannerIsSqueezedIntoItsRectangle() {
        MainWindow window;
        QLabel* banner = window.components().banner;
        // The picture is 7 pixels taller than its label. Scaled contents press the 56 rows into
        // 49; without them the picture would be cut.
        QCOMPARE(banner->pixmap().size(), QSize(253, 56));
        QVERIFY(banner->hasScaledContents());
        QCOMPARE(banner->size(), QSize(253, 49));
    }

    // Qt keeps child widgets in stacking order, lowest first, and appends each new one; raise() or
    // lower() would move it. Only direct children of the canvas are listed, so the buttons inside
    // Group do not appear.
    void stackingFollowsCreationOrder() {
        MainWindow window;
        QStringList order;
        for (QObject* child : window.components().canvas->children())
            if (child->isWidgetType())
                order << child->objectName();
        QCOMPARE(order,
                 QStringList({"Image1", "ListWrong", "GroupBox2", "GroupBox3", "GroupBox1", "Score",
                              "Question", "Ans", "AnsBox", "QNum", "Group", "Start", "Button3"}));
    }

    void timersRunFromCreation() {
        MainWindow window;
        QTimer* t1 = window.findChild<QTimer*>("Timer1");
        QTimer* t2 = window.findChild<QTimer*>("Timer2");
        QVERIFY(t1 && t2);
        QVERIFY(t1->isActive() && t2->isActive());
        QCOMPARE(t1->interval(), 1000);
        // No events have been processed yet, so Timer1 cannot have fired, however slow the
        // machine. The wait below runs the event loop for up to three of its intervals, too short
        // for Timer2 to fire.
        QCOMPARE(t2->interval(), 20000);
        // The first tick rewrites the score line.
        QCOMPARE(window.components().Score->text(), QString("Score:"));
        QTRY_COMPARE_WITH_TIMEOUT(window.components().Score->text(), QString("Score: 0/0"), 3000);
    }

    void scrollBarsOnlyWhenTheWindowIsSmaller() {
        MainWindow window;
        // Scroll bars count as visible only in a window that is shown, and they change when events
        // are handled, hence the retrying checks after each change of size.
        window.show();
        QScrollArea* scroll = window.components().scroll;
        const QRect ans = window.components().Ans->geometry();
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());

        // Both sides are now smaller than the area the controls take, about 617 by 477, so both
        // bars are needed.
        window.resize(300, 200);
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());

        window.resize(900, 700);
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        // The controls neither move nor stretch with the window; only the canvas grows, until it
        // fills the viewport.
        QCOMPARE(window.components().Ans->geometry(), ans);
        QCOMPARE(window.components().canvas->size(), scroll->viewport()->size());
    }
};

// The generated main() creates the application before it runs the tests, so qApp is valid in
// initTestCase. The moc output is included after the class because Q_OBJECT is used in a source
// file.
QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
