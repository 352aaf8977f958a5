// The contrast of colours as they show: a colour the scheme leaves transparent is measured over
// what lies beneath it, never as the black its RGB channels read.
#include "window/contrast.h"

#include <QTest>

using namespace marbelin;

class ContrastTest : public QObject {
    Q_OBJECT

  private slots:
    void composited_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("beneath");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("opaque") << QColor("#ff102030") << QColor("#ffffffff") << QColor("#102030");
        QTest::newRow("transparent black")
            << QColor("#00000000") << QColor("#efefef") << QColor("#efefef");
        QTest::newRow("transparent white")
            << QColor("#00ffffff") << QColor("#000000") << QColor("#000000");
        QTest::newRow("half black on white")
            << QColor("#80000000") << QColor("#ffffff") << QColor("#7f7f7f");
        QTest::newRow("beneath taken as opaque")
            << QColor("#00000000") << QColor("#00ffffff") << QColor("#ffffff");
    }

    void composited() {
        QFETCH(QColor, colour);
        QFETCH(QColor, beneath);
        QFETCH(QColor, shown);
        const QColor got = marbelin::composited(colour, beneath);
        QCOMPARE(got.alpha(), 255);
        // One step of rounding either way.
        QVERIFY2(std::abs(got.red() - shown.red()) <= 1 &&
                     std::abs(got.green() - shown.green()) <= 1 &&
                     std::abs(got.blue() - shown.blue()) <= 1,
                 qPrintable(got.name() + " not " + shown.name()));
    }

    // A light window whose scheme leaves the selection and its text transparent: the fill that
    // shows is the window's, so white and yellow give way to a dark text, and the transparent
    // text colour is no choice at all.
    void readableOnTransparentSelection_data() {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("expected");
        const QColor clear("#00000000");
        QTest::newRow("white on a clear fill") << clear << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("yellow on a clear fill") << clear << QColor(Qt::yellow) << QColor(Qt::black);
        QTest::newRow("clear on navy") << QColor("#000080") << clear << QColor(Qt::white);
        QTest::newRow("white on navy stays")
            << QColor("#000080") << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("black on a clear fill stays")
            << clear << QColor(Qt::black) << QColor(Qt::black);
    }

    void readableOnTransparentSelection() {
        QFETCH(QColor, fill);
        QFETCH(QColor, wanted);
        QFETCH(QColor, expected);
        QPalette scheme(QColor("#efefef"));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            scheme.setColor(group, QPalette::Window, QColor("#efefef"));
            scheme.setColor(group, QPalette::Highlight, QColor("#00000000"));
            scheme.setColor(group, QPalette::HighlightedText, QColor("#00000000"));
            scheme.setColor(group, QPalette::WindowText, QColor(Qt::black));
        }
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor shown = readableOn(wanted, fill, scheme, group);
            QCOMPARE(shown.rgba(), expected.rgba());
            const QColor under = marbelin::composited(fill, scheme.color(group, QPalette::Window));
            QVERIFY(contrastRatio(marbelin::composited(shown, under), under) >= kTextContrast);
        }
    }
};

QTEST_MAIN(ContrastTest)
#include "test_contrast.moc"
