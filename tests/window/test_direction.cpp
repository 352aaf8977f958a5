// The direction choice in the real window: shown only between opening a deck and Start, on the
// command strip beside Start and inside the window; Start drills the direction chosen, whether
// picked with the mouse or the arrow keys; Tab reaches it; a screen reader finds it by name.
#include "startup/command_line.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace marbelin;
using namespace marbelin::test;

namespace {

const std::string kWords = "Hund;chien\nKatze;chat\n";

struct DeckWindow : WindowFixture {
    void openDeck(const std::string& bytes, const QString& suffix) {
        dialog.name = writeQuiz(bytes, suffix);
        window->run(Operation::OpenQuiz);
    }
    QComboBox* choice() const { return c().Direction; }
    QString question() const { return c().Question->toPlainText(); }
};

// A rectangle of a control in the canvas's coordinates.
QRect onCanvas(const QWidget* control, const QWidget* canvas) {
    return QRect(control->mapTo(canvas, QPoint(0, 0)), control->size());
}

} // namespace

class DirectionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void shownOnlyForADeck_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("quiz file") << ".txt" << QByteArray("Paris:Capital of France?\n") << false;
        QTest::newRow("flash-card export")
            << ".txt" << QByteArray("#separator:tab\nHund\tchien\n") << true;
        QTest::newRow("csv") << ".csv" << QByteArray(kWords.c_str()) << true;
        QTest::newRow("tsv") << ".tsv" << QByteArray("Hund\tchien\n") << true;
        QTest::newRow("kvtml")
            << ".kvtml"
            << QByteArray("<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/>"
                          "</identifiers><entries><entry><translation id=\"0\"><text>Hund"
                          "</text><comment>barks</comment></translation></entry></entries>"
                          "</kvtml>")
            << true;
        // Nothing opened: nothing to choose for.
        QTest::newRow("broken csv") << ".csv" << QByteArray("\"never closed\n") << false;
    }
    void shownOnlyForADeck() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        DeckWindow w;
        QVERIFY(!w.choice()->isVisibleTo(w.window.get()));
        w.openDeck(bytes.toStdString(), suffix);
        QCOMPARE(w.choice()->isVisibleTo(w.window.get()), shown);
        if (shown)
            QCOMPARE(w.choice()->count(), 3);
        w.window->run(Operation::Start);
        QVERIFY(!w.choice()->isVisibleTo(w.window.get()));
    }

    // Beside Start, apart from it, inside the window and on the strip the button bar covers
    // once the drill begins.
    void placedBesideStart() {
        DeckWindow w;
        w.openDeck(kWords, ".csv");
        const QRect choice = onCanvas(w.choice(), w.c().canvas);
        const QRect start = onCanvas(w.c().Start, w.c().canvas);
        QVERIFY(!choice.intersects(start));
        QVERIFY(onCanvas(w.c().barFrame, w.c().canvas).contains(choice));
        QVERIFY(QRect(QPoint(0, 0), QSize(kClientWidth, kClientHeight)).contains(choice));
        QCOMPARE(onCanvas(w.c().Group, w.c().canvas), onCanvas(w.c().barFrame, w.c().canvas));
    }

    // Each choice, picked as a click on the list picks it, drills its direction at Start.
    void startDrillsTheChosen_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("questions");
        QTest::newRow("first asked") << 0 << "Hund" << 2;
        QTest::newRow("second asked") << 1 << "chien" << 2;
        QTest::newRow("both ways") << 2 << "Hund" << 4;
    }
    void startDrillsTheChosen() {
        QFETCH(int, index);
        QFETCH(QString, first);
        QFETCH(int, questions);
        DeckWindow w;
        QVERIFY(w.showActive());
        w.openDeck(kWords, ".csv");
        QTest::mouseClick(w.choice(), Qt::LeftButton);
        QAbstractItemView* list = w.choice()->view();
        QTRY_VERIFY(list->isVisible());
        // The list takes no click in its first moments, so that the press that opened it does
        // not also pick from it.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const QModelIndex item = list->model()->index(index, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(w.choice()->currentIndex(), index);
        QTest::mouseClick(w.c().Start, Qt::LeftButton);
        QCOMPARE(w.question(), first);
        QCOMPARE(static_cast<int>(w.window->drill().questionIndex().count()), questions);
    }

    // From the keyboard: Tab from the answer box reaches it after the question number, the
    // arrow keys change it, Ctrl+O starts.
    void byTheKeys() {
        DeckWindow w;
        QVERIFY(w.showActive());
        w.openDeck(kWords, ".csv");
        w.c().Ans->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.c().QNum);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.choice());
        QTest::keyClick(w.choice(), Qt::Key_Down);
        QCOMPARE(w.choice()->currentIndex(), 1);
        QTest::keyClick(w.choice(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.question(), QString("chien"));
        QVERIFY(!w.choice()->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.c().Ans);
    }

    // The direction options leave the arguments before Qt reads them; "--" ends them, and
    // what is not one stays in its place.
    void takenBeforeQtSeesThem_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("bothWays");
        QTest::addColumn<QString>("ask");
        QTest::newRow("none") << QStringList{"deck.csv"} << QStringList{"deck.csv"} << false
                              << false << "";
        QTest::newRow("reverse") << QStringList{"--reverse", "deck.csv"} << QStringList{"deck.csv"}
                                 << true << false << "";
        QTest::newRow("Qt's own stays")
            << QStringList{"-style", "fusion", "--both-ways", "d.csv"}
            << QStringList{"-style", "fusion", "d.csv"} << false << true << "";
        QTest::newRow("columns") << QStringList{"d.kvtml", "--ask", "de", "--answer=2"}
                                 << QStringList{"d.kvtml"} << false << false << "de";
        QTest::newRow("a name equal to a column") << QStringList{"--ask", "2", "2", "--answer", "1"}
                                                  << QStringList{"2"} << false << false << "2";
        QTest::newRow("after --") << QStringList{"--", "--reverse"}
                                  << QStringList{"--", "--reverse"} << false << false << "";
    }
    void takenBeforeQtSeesThem() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, left);
        QFETCH(bool, reverse);
        QFETCH(bool, bothWays);
        QFETCH(QString, ask);
        std::vector<QByteArray> bytes{"marbelin"};
        for (const QString& a : arguments)
            bytes.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(argv.size()) - 1;
        decks::DirectionRequest direction;
        takeDirectionArguments(argc, argv.data(), direction);
        QStringList got;
        for (int i = 1; i < argc; ++i)
            got << QString::fromUtf8(argv[static_cast<std::size_t>(i)]);
        QCOMPARE(got, left);
        QCOMPARE(argv[static_cast<std::size_t>(argc)], nullptr);
        QCOMPARE(direction.reverse, reverse);
        QCOMPARE(direction.bothWays, bothWays);
        QCOMPARE(QString::fromStdString(direction.ask.value_or("")), ask);
    }

    void namedForScreenReaders() {
        DeckWindow w;
        QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(w.choice());
        QVERIFY(choice);
        QCOMPARE(choice->text(QAccessible::Name), QString("Direction"));
        QVERIFY(choice->text(QAccessible::Description).contains("arrow keys"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.choice()->view());
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QString("Direction"));
    }
};

QTEST_MAIN(DirectionTest)
#include "test_direction.moc"
