// Whatever ends a handler stays inside it, also when memory runs out after the operation
// itself: while the memo is brought up to date, or while the error is being reported. Qt's
// event loop does not carry exceptions, so none may leave.
#include "alloc_budget.h"
#include "engine/errors.h"
#include "window_fixture.h"

#include <QLineEdit>

#include <new>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// Records errors once the first `failures` reports have failed for want of memory.
class FailingReporter : public RecordingReporter {
  public:
    int failures = 0;
    void showError(const std::string& text) override {
        if (failures > 0) {
            --failures;
            throw std::bad_alloc();
        }
        RecordingReporter::showError(text);
    }
};

} // namespace

class DispatchTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void outOfMemoryWhileTheMemoIsUpdated() {
        WindowFixture f;
        f.open(kSixLines);
        // Started behind the window's back: the memo holds lines it has not shown yet, and the
        // next handler brings it up to date.
        f.window->drill().start();
        bool escaped = false;
        bool refused = false;
        {
            // The reseed allocates nothing: the one refused allocation is the memo's.
            AllocationLimit limit(0, true);
            try {
                f.window->reseed();
            } catch (...) {
                escaped = true;
            }
            refused = limit.refused();
        }
        QVERIFY(refused);
        QVERIFY(!escaped);
        QCOMPARE(f.reports.errors, std::vector<std::string>{"Out of memory."});
    }

    void outOfMemoryWhileReporting_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the report fails once") << 1 << QStringList{"Out of memory."};
        QTest::newRow("every report fails") << 2 << QStringList{};
    }

    void outOfMemoryWhileReporting() {
        QFETCH(int, failures);
        QFETCH(QStringList, shown);
        WindowFixture f;
        FailingReporter reporter;
        f.window->setReporter(&reporter);
        f.start(kSixLines);
        reporter.failures = failures;
        f.c().Skip->setText("x");
        bool escaped = false;
        try {
            f.window->run(Operation::SkipTo);
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        QStringList errors;
        for (const std::string& e : reporter.errors)
            errors << QString::fromStdString(e);
        QCOMPARE(errors, shown);
        // The drill goes on.
        f.c().Skip->setText("2");
        f.window->run(Operation::SkipTo);
        QCOMPARE(f.c().QNum->text(), QString("Question 2"));
    }
};

QTEST_MAIN(DispatchTest)
#include "test_dispatch.moc"
