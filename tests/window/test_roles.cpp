// The adapters through which the drill sees the widgets: text as UTF-8 or in the quiz's
// encoding, the memo's lines as the drill added them, and the list box filled many rows at a
// time.
#include "controls/widget_roles.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

#include <optional>
#include <string>

using namespace marbelin;
using namespace marbelin::test;

// Most of these tests put an adapter straight over a widget or view, write on one side and read on
// the other, without a main window. Where a quiz encoding matters, the adapters share one
// QuizTextCodec, which follows a string owned by the test. The last test goes through the whole
// window instead, running operations in the order a user would and reading the widgets after them.
class RolesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void quizTextCrossesInTheQuizsEncoding() {
        std::string encoding = "WINDOWS-1252";
        QuizTextCodec quiz;
        // The codec is given the string's address, so assigning to encoding later changes what all
        // three adapters do without telling them. The string has to outlive their use of it.
        quiz.follow(&encoding);
        QLineEdit edit;
        EditText box(&edit, &quiz);
        // In Windows-1252 the byte E9 is é and 80 is €. The same content then has two forms:
        // quizBytes gives these single bytes back, while text gives UTF-8, two bytes for é and
        // three for €.
        box.setText("caf\xE9 \x80");
        QCOMPARE(edit.text(), QString::fromUtf8("café €"));
        QCOMPARE(box.quizBytes(), std::optional<std::string>("caf\xE9 \x80"));
        QCOMPARE(box.text(), std::string("caf\xC3\xA9 \xE2\x82\xAC"));
        edit.setText(QString::fromUtf8("α"));
        // Windows-1252 has no α, so the result is an empty optional, not a substitute character.
        QCOMPARE(box.quizBytes(), std::optional<std::string>());
        QPlainTextEdit memo;
        MemoLines lines(&memo, &quiz);
        // 81 has no character in Windows-1252 and shows as U+FFFD, while EF shows as ï. Reading a
        // line back gives the quiz's bytes, not the decoded text.
        lines.reset({"na\xEFve", "caf\x81"});
        QCOMPARE(memo.toPlainText(), QString::fromUtf8("naïve\ncaf\uFFFD"));
        QCOMPARE(lines.at(0), std::string("na\xEFve"));
        ListBoxLines rows(20, nullptr, &quiz);
        rows.add("#1 caf\xE9");
        QCOMPARE(rows.index(0, 0).data().toString(), QString::fromUtf8("#1 café"));
        // The next quiz is UTF-8: the same adapters follow.
        encoding = "UTF-8";
        // The row was added before the encoding changed, yet reads differently now: its bytes are
        // decoded when the view asks. A lone E9 at the end is not valid UTF-8, hence U+FFFD.
        QCOMPARE(rows.index(0, 0).data().toString(), QString::fromUtf8("#1 caf\uFFFD"));
        edit.setText(QString::fromUtf8("α"));
        QCOMPARE(box.quizBytes(), std::optional<std::string>("\xCE\xB1"));
    }

    void textCrossesAsUtf8() {
        QLineEdit edit;
        EditText box(&edit);
        const std::string bytes = "Z\xc3\xbcrich  "; // UTF-8, two trailing blanks
        box.setText(bytes);
        QCOMPARE(edit.text(), QString::fromUtf8("Zürich  "));
        QCOMPARE(box.text(), bytes);
        edit.setText(QString::fromUtf8("Ærø"));
        QCOMPARE(box.text(), std::string("\xc3\x86r\xc3\xb8"));
    }

    void memoCountsLinesAsAdded() {
        QPlainTextEdit memo;
        MemoLines lines(&memo);
        lines.reset({"Question"});
        QCOMPARE(memo.toPlainText(), QString("Question"));
        lines.clear();
        QCOMPARE(lines.count(), 0u);
        // An empty line counts as a line. The widget could not tell this apart from no lines,
        // since an empty document also has one block, so the count has to come from the adapter.
        lines.add("");
        QCOMPARE(lines.count(), 1u);
        lines.add("second");
        lines.addAll({"", "<b>not bold</b>"});
        QCOMPARE(lines.count(), 4u);
        QCOMPARE(lines.at(3), std::string("<b>not bold</b>"));
        // The widget follows once the operation is over.
        QCOMPARE(memo.toPlainText(), QString("Question"));
        // Until this call the memo still shows the text from reset. Four lines are joined by three
        // line breaks, which gives the four blocks checked below.
        lines.sync();
        QCOMPARE(memo.toPlainText(), QString("\nsecond\n\n<b>not bold</b>"));
        QCOMPARE(memo.document()->blockCount(), 4);
    }

    void listBoxTakesManyRowsInOneInsertion() {
        QListView view;
        ListBoxLines rows(20, nullptr);
        view.setModel(&rows);
        int insertions = 0;
        connect(&rows, &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
        std::vector<std::string> many;
        for (int i = 0; i < 100000; ++i)
            many.push_back("#" + std::to_string(i + 1) + " answer");
        rows.add("first");
        rows.addAll(many);
        // One signal for add and one for addAll. Inserting row by row would give 100001.
        QCOMPARE(insertions, 2);
        QCOMPARE(rows.count(), 100001u);
        QCOMPARE(view.model()->rowCount(), 100001);
        // "first" holds row 0, so row n holds "#n" and the last of the 100001 rows is 100000.
        QCOMPARE(rows.at(100000), std::string("#100000 answer"));
        QCOMPARE(view.model()->index(1, 0).data().toString(), QString("#1 answer"));
        QCOMPARE(view.model()->index(1, 0).data(Qt::SizeHintRole).toSize().height(), 20);
        rows.clear();
        QCOMPARE(view.model()->rowCount(), 0);
    }

    void theWindowSyncsTheMemoAfterEveryOperation() {
        WindowFixture f;
        f.start(kSixLines);
        f.c().Ans->setText("Paris");
        f.window->run(Operation::Answer);
        QCOMPARE(
            f.c().Question->toPlainText(),
            QString("Correct. Click Next to continue or Continue if you were using: Do Wrong."));
        QCOMPARE(f.c().AnsBox->text(), QString("Paris"));
        f.window->run(Operation::ListWrong);
        // Paris was right, so the wrong list is still empty. After Next, Milan is wrong for
        // question 2, and the row shows that number with Rome, not the answer typed.
        QCOMPARE(f.c().ListWrong->model()->rowCount(), 0);
        f.window->run(Operation::Next);
        f.c().Ans->setText("Milan");
        f.window->run(Operation::Answer);
        f.window->run(Operation::ListWrong);
        QCOMPARE(f.c().ListWrong->model()->rowCount(), 1);
        QCOMPARE(f.c().ListWrong->model()->index(0, 0).data().toString(), QString("#2 Rome"));
    }
};

QTEST_MAIN(RolesTest)
#include "test_roles.moc"
