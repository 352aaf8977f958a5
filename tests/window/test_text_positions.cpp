// Caret positions of a one-line text found in one pass: each the x that Qt's own cursorToX
// gives, for every offset of texts in every script and direction the answer box can hold, in
// time that grows with the length and not its square.
#include "accessibility/text_positions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <climits>

using namespace marbelin;

namespace {

// Qt's own answer, offset by offset, on the one line the positions are taken from.
std::vector<qreal> askedOfQt(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(INT_MAX / 2);
    layout.endLayout();
    std::vector<qreal> x(static_cast<std::size_t>(text.size()) + 1, 0);
    if (line.isValid())
        for (qsizetype i = 0; i <= text.size(); ++i)
            x[static_cast<std::size_t>(i)] = line.cursorToX(static_cast<int>(i));
    return x;
}

QString repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length)
        text += piece;
    return text;
}

// The fastest of two runs of every position of text, in milliseconds.
double fastest(const QString& text, const QFont& font) {
    double best = 1e9;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer clock;
        clock.start();
        const CaretPositions p(text, font);
        qreal sum = 0;
        for (qsizetype i = 0; i <= text.size(); ++i)
            sum += p.at(i);
        best = std::min(best, clock.nsecsElapsed() / 1e6);
        if (sum == 0)
            return -1;
    }
    return best;
}

} // namespace

class TextPositionsTest : public QObject {
    Q_OBJECT

  private slots:
    // Every offset of each text, short and long, in two fonts: the same x as Qt's. Texts in
    // one direction take the one pass; texts mixing directions, or with tabs, whose pieces
    // would not lie as they do in the whole line, are asked of Qt offset by offset.
    void samePositionsAsQt_data() {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("onePass");
        QTest::newRow("ASCII words") << QString("Paris is the capital. ") << true;
        QTest::newRow("one long word") << QString("w") << true;
        QTest::newRow("ligatures") << QString("office fluffier ffi ") << true;
        QTest::newRow("combining marks") << QString::fromUtf8("cafe\u0301 n\u0303o\u0308 ") << true;
        QTest::newRow("Arabic") << QString::fromUtf8("مرحبا بالعالم ") << true;
        QTest::newRow("Hebrew") << QString::fromUtf8("שלום עולם ") << true;
        QTest::newRow("CJK") << QString::fromUtf8("東京は日本の首都です。") << true;
        QTest::newRow("emoji, surrogate pairs")
            << QString::fromUtf8(
                   "a\U0001F600b\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001D11E")
            << true;
        QTest::newRow("password bullets") << QString(QChar(0x25CF)) << true;
        QTest::newRow("tabs") << QString("a\tbc\t\tdef ") << false;
        QTest::newRow("Arabic with Latin") << QString::fromUtf8("Paris باريس ") << false;
        QTest::newRow("Arabic with digits") << QString::fromUtf8("سنة 1984 ") << false;
    }
    void samePositionsAsQt() {
        QFETCH(QString, piece);
        QFETCH(bool, onePass);
        QFont serif("DejaVu Serif");
        serif.setPointSize(17);
        for (const QFont& font : {QApplication::font(), serif}) {
            for (qsizetype length : {qsizetype{0}, piece.size(), qsizetype{3000}}) {
                const QString text = repeated(piece, length);
                const CaretPositions got(text, font);
                const std::vector<qreal> want = askedOfQt(text, font);
                for (std::size_t i = 0; i < want.size(); ++i)
                    if (got.at(static_cast<qsizetype>(i)) != want[i])
                        QFAIL(qPrintable(QString("offset %1 of %2: %3, Qt says %4")
                                             .arg(i)
                                             .arg(text.size())
                                             .arg(got.at(static_cast<qsizetype>(i)))
                                             .arg(want[i])));
                if (length == 3000)
                    QCOMPARE(got.inPieces(), onePass);
            }
        }
    }

    // Four times the text takes about four times as long: a cost that grew with the square
    // would take sixteen times.
    void timeGrowsWithTheLength() {
        const QFont font = QApplication::font();
        for (const QString& piece : {QString("w"), QString("Paris is the capital. "),
                                     QString::fromUtf8("مرحبا بالعالم ")}) {
            const double small = fastest(repeated(piece, 8192), font);
            const double large = fastest(repeated(piece, 32768), font);
            QVERIFY(small > 0 && large > 0);
            qInfo("%s: 8,192 characters %.1f ms, 32,768 %.1f ms", qPrintable(piece.left(8)), small,
                  large);
            QVERIFY2(large < 8 * small + 5,
                     qPrintable(QString("%1 ms, then %2 ms").arg(small).arg(large)));
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TextPositionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_positions.moc"
