// The icon the window offers the window manager on X11 (_NET_WM_ICON, read back with xprop):
// every size the program carries, from the 32-pixel window icon to the 256-pixel desktop one,
// so that a task switcher or a scaled title bar need not enlarge a small one.
#include "startup/app_setup.h"
#include "window/main_window.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <set>
#include <utility>

using namespace marbelin;

class WindowIconTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        setupApplication(*qApp);
    }

    void everySizeIsOffered() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QProcess xprop; // -len: by default xprop reads only the start of a long property
        xprop.start("xprop",
                    {"-len", "2000000", "-id", QString::number(window.winId()), "_NET_WM_ICON"});
        QVERIFY(xprop.waitForFinished(10000));
        const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
        std::set<std::pair<int, int>> sizes;
        const QRegularExpression icon(R"(Icon \((\d+) x (\d+)\))");
        for (auto it = icon.globalMatch(out); it.hasNext();) {
            const auto match = it.next();
            sizes.insert({match.captured(1).toInt(), match.captured(2).toInt()});
        }
        const std::set<std::pair<int, int>> expected = {
            {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QStringList found;
        for (const auto& [w, h] : sizes)
            found << QStringLiteral("%1x%2").arg(w).arg(h);
        QVERIFY2(sizes == expected, qPrintable("offered: " + found.join(", ")));
    }
};

QTEST_MAIN(WindowIconTest)
#include "test_window_icon.moc"
