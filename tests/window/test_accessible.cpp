// The window's accessible interfaces as a buggy or hostile client calls them: every offset on
// every text call of every line edit, changes to read-only boxes and without bound, focus on
// hidden controls, children past the end, relations whose other end is gone, and an exception
// raised in a handler outside any operation.
#include "accessibility/accessible_interfaces.h"
#include "startup/application.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>

#include <climits>
#include <new>

using namespace marbelin;
using namespace marbelin::test;

namespace {

QAccessibleInterface* accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

class ThrowOnEvent : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::bad_alloc();
        return false;
    }
};

} // namespace

class AccessibleTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    // Every text call with every offset, on every line edit of the window: each returns, and
    // what it returns lies inside the text.
    void everyOffsetOfEveryTextCall() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.c().Ans->setText("Paris is. The capital");
        f.c().Question->setPlainText("Capital of France?\nThink of the river. Seine\n");
        for (QWidget* edit :
             {static_cast<QWidget*>(f.c().Score), static_cast<QWidget*>(f.c().QNum),
              static_cast<QWidget*>(f.c().Ans), static_cast<QWidget*>(f.c().AnsBox),
              static_cast<QWidget*>(f.c().Skip), static_cast<QWidget*>(f.c().Question)}) {
            QAccessibleTextInterface* text = accessible(edit)->textInterface();
            QVERIFY(text);
            const int len = text->characterCount();
            const QString all = text->text(0, len);
            for (int offset : {INT_MIN, -3, -2, -1, 0, 1, len - 1, len, len + 1, INT_MAX}) {
                const QString where = edit->objectName() + " at " + QString::number(offset);
                for (QAccessible::TextBoundaryType type : kBoundaries) {
                    using Call = QString (QAccessibleTextInterface::*)(
                        int, QAccessible::TextBoundaryType, int*, int*) const;
                    for (Call call : {&QAccessibleTextInterface::textAtOffset,
                                      &QAccessibleTextInterface::textBeforeOffset,
                                      &QAccessibleTextInterface::textAfterOffset}) {
                        int start = -9, end = -9;
                        const QString got = (text->*call)(offset, type, &start, &end);
                        QVERIFY2(0 <= start && start <= end && end <= len, qPrintable(where));
                        QCOMPARE(got, all.mid(start, end - start));
                    }
                }
                for (int other : {INT_MIN, -1, 0, len, INT_MAX}) {
                    const QString part = text->text(offset, other);
                    QVERIFY2(all.contains(part), qPrintable(where));
                }
                int start = 0, end = 0;
                text->attributes(offset, &start, &end);
                QVERIFY(!text->characterRect(offset).isNull() || offset < 0 || offset >= len);
                text->setSelection(0, offset, INT_MAX);
                text->setCursorPosition(offset);
                QVERIFY(text->cursorPosition() >= 0 && text->cursorPosition() <= len);
                text->scrollToSubstring(offset, INT_MIN);
            }
        }
    }

    // Character rectangles come from one layout: all of a 3,000-character answer in well
    // under a second (measuring the text up to each offset took seconds).
    void characterRectanglesInLinearTime() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.c().Ans->setText(QString(3000, QLatin1Char('w')));
        QAccessibleTextInterface* text = accessible(f.c().Ans)->textInterface();
        QElapsedTimer clock;
        clock.start();
        QRect all;
        for (int i = 0; i < 3000; ++i)
            all |= text->characterRect(i);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QVERIFY(all.width() > 3000);
    }

    // A full answer box: the first rectangle after a change is found without measuring every
    // offset, and all of them in time that grows with the length (four times the text, about
    // four times as long; measuring each offset from the start took sixteen).
    void rectanglesOverAFullAnswerBox() {
        WindowFixture f;
        QVERIFY(f.showActive());
        QAccessibleTextInterface* text = accessible(f.c().Ans)->textInterface();
        double all[2] = {};
        for (int round = 0; round < 2; ++round) {
            const int length = round == 0 ? kTypedTextLength / 4 : kTypedTextLength;
            f.c().Ans->setText(QString(length, QLatin1Char('w')));
            QElapsedTimer clock;
            clock.start();
            const QRect first = text->characterRect(0);
            const double once = clock.nsecsElapsed() / 1e6;
            QRect united = first;
            for (int i = 1; i < length; ++i)
                united |= text->characterRect(i);
            all[round] = clock.nsecsElapsed() / 1e6;
            qInfo("%d characters: the first rectangle %.1f ms, all of them %.1f ms", length, once,
                  all[round]);
            QVERIFY(!first.isEmpty() && united.width() > length);
        }
        QVERIFY2(all[1] < 8 * all[0] + 50,
                 qPrintable(QString("%1 ms, then %2 ms").arg(all[0]).arg(all[1])));
    }

    // An offset outside the text answers an empty rectangle at once, however long the text:
    // nothing is copied or measured for it. -1 and -2, the end and the caret elsewhere, name no
    // character here either.
    void offsetsOutsideTheTextAnswerEmptyAtOnce() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.c().Question->setPlainText("Capital of France?");
        double took[2] = {};
        for (int round = 0; round < 2; ++round) {
            const int length = round == 0 ? 16 : kTypedTextLength;
            f.c().Ans->setText(QString(length, QLatin1Char('w')));
            QElapsedTimer clock;
            clock.start();
            for (QWidget* box :
                 {static_cast<QWidget*>(f.c().Ans), static_cast<QWidget*>(f.c().Score),
                  static_cast<QWidget*>(f.c().Question)}) {
                QAccessibleTextInterface* text = accessible(box)->textInterface();
                const int len = text->characterCount();
                for (int n = 0; n < 20000; ++n)
                    for (int offset : {INT_MIN, -2, -1, len, len + 1, INT_MAX})
                        if (!text->characterRect(offset).isEmpty())
                            QFAIL(qPrintable(box->objectName() + " at " + QString::number(offset)));
            }
            took[round] = clock.nsecsElapsed() / 1e6;
        }
        qInfo("360,000 offsets outside the text: %.1f ms beside 16 characters, %.1f ms beside "
              "65,536",
              took[0], took[1]);
        QVERIFY2(took[1] < 4 * took[0] + 30,
                 qPrintable(QString("%1 ms, then %2 ms").arg(took[0]).arg(took[1])));
    }

    // The kept positions go with the text, the font and the geometry: after each change every
    // rectangle is the one a new interface, which has kept nothing, gives.
    void keptPositionsFollowEveryChange() {
        WindowFixture f;
        QVERIFY(f.showActive());
        QLineEdit* box = f.c().Ans;
        QAccessibleTextInterface* kept = accessible(box)->textInterface();
        // Each rectangle where the caret and Qt's own layout of the shown text put it.
        const auto compare = [&](const char* after) {
            const QString shown = box->displayText();
            QTextLayout layout(shown, box->font());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(INT_MAX / 2);
            layout.endLayout();
            const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const qreal at = line.cursorToX(box->cursorPosition());
            QCOMPARE(kept->characterCount(), shown.size());
            for (int i = 0; i < shown.size(); ++i) {
                const qreal x = line.cursorToX(i);
                const QRect want(box->mapToGlobal(QPoint(qRound(caret.x() + x - at), caret.y())),
                                 QSize(qRound(line.cursorToX(i + 1) - x), caret.height()));
                if (kept->characterRect(i) != want)
                    QFAIL(qPrintable(QString("%1, offset %2").arg(after).arg(i)));
            }
        };
        box->setText(QString(600, QLatin1Char('i')) + "Paris");
        compare("first text");
        const QRect narrow = kept->characterRect(3);
        box->setText(QString(600, QLatin1Char('W')) + "Paris");
        compare("wider letters");
        QVERIFY(kept->characterRect(3).width() > narrow.width());
        QFont font = box->font();
        font.setPixelSize(QFontInfo(font).pixelSize() * 2);
        box->setFont(font);
        compare("a larger font");
        box->setCursorPosition(0);
        const QRect left = kept->characterRect(1);
        box->setAlignment(Qt::AlignRight);
        box->setText("Paris");
        box->resize(box->width() + 40, box->height());
        compare("aligned right and wider");
        QApplication::processEvents(); // painting scrolls the box to its caret
        compare("aligned right and wider, painted");
        QVERIFY(kept->characterRect(1).x() > left.x());
        box->setEchoMode(QLineEdit::Password);
        compare("a password");
        box->setText(QString::fromUtf8("سنة 1984 Paris"));
        box->setEchoMode(QLineEdit::Normal);
        compare("mixed directions");
    }

    // Read-only boxes take no change through accessibility; typed boxes take at most their
    // bound.
    void changesAreReadOnlyAndBounded() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.c().Question->setPlainText("Capital of France?");
        for (QWidget* edit :
             {static_cast<QWidget*>(f.c().Score), static_cast<QWidget*>(f.c().QNum),
              static_cast<QWidget*>(f.c().AnsBox), static_cast<QWidget*>(f.c().Question)}) {
            QAccessibleTextInterface* text = accessible(edit)->textInterface();
            const QString before = text->text(0, -1);
            QAccessibleInterface* iface = accessible(edit);
            QVERIFY(iface->editableTextInterface());
            iface->editableTextInterface()->insertText(INT_MAX, "XYZ");
            iface->editableTextInterface()->replaceText(0, INT_MAX, "forged");
            iface->editableTextInterface()->deleteText(INT_MIN, INT_MAX);
            iface->setText(QAccessible::Value, "forged");
            QCOMPARE(text->text(0, -1), before);
            QVERIFY(iface->state().readOnly && !iface->state().editable);
        }
        QAccessibleInterface* ans = accessible(f.c().Ans);
        ans->editableTextInterface()->replaceText(0, INT_MAX, QString(100000, QLatin1Char('a')));
        QCOMPARE(f.c().Ans->text().size(), qsizetype{kTypedTextLength});
        ans->editableTextInterface()->insertText(INT_MIN, "b");
        QCOMPARE(f.c().Ans->text().size(), qsizetype{kTypedTextLength});
        ans->editableTextInterface()->replaceText(INT_MIN, INT_MAX, "Paris");
        QCOMPARE(f.c().Ans->text(), QString("Paris"));
    }

    // Focus through accessibility reaches no hidden control.
    void noFocusOnHiddenControls() {
        WindowFixture f;
        QVERIFY(f.showActive());
        for (QWidget* hidden :
             {static_cast<QWidget*>(f.c().Skip), static_cast<QWidget*>(f.c().Start),
              static_cast<QWidget*>(f.c().Next)}) {
            QVERIFY(!hidden->isVisible());
            QAccessibleInterface* iface = accessible(hidden);
            QVERIFY(iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
            QVERIFY2(QApplication::focusWidget() != hidden, qPrintable(hidden->objectName()));
        }
    }

    // The scroll area's children are checked: none past the end or before the start.
    void scrollAreaChildrenAreChecked() {
        WindowFixture f;
        QAccessibleInterface* scroll = accessible(f.c().scroll);
        QVERIFY(scroll);
        QVERIFY(scroll->childCount() > 0);
        QCOMPARE(scroll->child(scroll->childCount()), nullptr);
        QCOMPARE(scroll->child(-1), nullptr);
    }

    // The wrong-answers list: rows as children, every index checked, and no table interface
    // (whose out-of-range cells Qt's bridge crashes on).
    void listIndicesAreChecked() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.open(kSixLines);
        f.window->run(Operation::Start);
        f.c().Ans->setText("Lyon");
        f.window->run(Operation::Answer);
        f.window->run(Operation::ListWrong);
        QAccessibleInterface* list = accessible(f.c().ListWrong);
        QCOMPARE(list->tableInterface(), nullptr);
        QCOMPARE(list->childCount(), 1);
        for (int index : {INT_MIN, -1, 1, INT_MAX})
            QCOMPARE(list->child(index), nullptr);
        QAccessibleInterface* row = list->child(0);
        QVERIFY(row && row->text(QAccessible::Name).contains("Paris"));
        QCOMPARE(list->indexOfChild(row), 0);
        QCOMPARE(row->parent(), list);
        f.window->run(Operation::RedoWrong); // the list changes: the row's interface goes
        f.window->run(Operation::ListWrong);
        QVERIFY(list->child(0) && list->child(0)->isValid());
    }

    // A labelled control asked for its relations after its label is gone: no label, and no
    // read of the freed label (the sanitizer build reports one).
    void relationsForgetADestroyedEnd() {
        WindowFixture f;
        auto* label = new QGroupBox("Label", f.c().canvas);
        auto* control = new QLineEdit(f.c().canvas);
        setAccessibleLabel(control, label);
        QCOMPARE(accessible(control)->relations(QAccessible::Label).size(), 1);
        delete label;
        QCOMPARE(accessible(control)->relations(QAccessible::Label).size(), 0);
        auto* other = new QLineEdit(f.c().canvas);
        auto* frame = new QGroupBox("Frame", f.c().canvas);
        setAccessibleLabel(other, frame);
        delete other;
        QCOMPARE(accessible(frame)->relations(QAccessible::Labelled).size(), 0);
    }

    // An exception raised in any handler reaches the window's report, and the program goes on.
    void anExceptionInTheEventLoopIsReported() {
        WindowFixture f;
        static_cast<Application*>(qApp)->reportErrorsTo(f.window.get());
        ThrowOnEvent thrower;
        f.c().Ans->installEventFilter(&thrower);
        QEvent event(QEvent::User);
        bool escaped = false;
        try {
            QApplication::sendEvent(f.c().Ans, &event);
        } catch (...) {
            escaped = true;
        }
        f.c().Ans->removeEventFilter(&thrower);
        static_cast<Application*>(qApp)->reportErrorsTo(nullptr);
        QVERIFY(!escaped);
        QCOMPARE(f.reports.errors, std::vector<std::string>{"Out of memory."});
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    AccessibleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessible.moc"
