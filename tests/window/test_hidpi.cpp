// The window on a scaled screen (run with QT_SCALE_FACTOR above 1): the banner is drawn from the
// picture made at twice the size, so that it shows the detail of that picture rather than an
// enlargement of the small one.
#include "resources/artwork.h"
#include "startup/app_setup.h"
#include "window/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>

using namespace marbelin;

namespace {

// Root mean square difference of two pictures of one size, over all channels, in percent of
// the full range.
double rmsePercent(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
        }
    return 100.0 * std::sqrt(sum / (3.0 * a.width() * a.height())) / 255.0;
}

QImage resized(const QImage& source, QSize size) {
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void bannerIsDrawnFromTheLargePicture() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* banner = window.components().banner;
        const qreal ratio = banner->devicePixelRatioF();
        QVERIFY2(ratio > 1, "run this test with QT_SCALE_FACTOR above 1");
        QCOMPARE(banner->size(), QSize(253, 49)); // the layout does not scale

        const QImage shown = banner->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), (QSizeF(253, 49) * ratio).toSize());
        const QImage large = bannerImage2x();
        QCOMPARE(large.size(), QSize(506, 112));

        // What the banner should show: the large picture squeezed into the device pixels, as
        // the small one is at scale 1; what it would show enlarged from the small picture.
        const double fromLarge = rmsePercent(shown, resized(large, shown.size()));
        const double enlarged = rmsePercent(shown, resized(bannerImage(), shown.size()));
        qInfo("scale %.2f: %.2f%% from the large picture, %.2f%% from an enlargement", ratio,
              fromLarge, enlarged);
        QVERIFY2(fromLarge < 2.0, qPrintable(QString::number(fromLarge)));
        QVERIFY2(enlarged > 2 * fromLarge + 1.0, qPrintable(QString::number(enlarged)));
    }
};

QTEST_MAIN(HiDpiTest)
#include "test_hidpi.moc"
