// The keyboard focus as drawn: on every control that can take it, under the default and the
// high-contrast colour schemes, the focused control's edge stands out at 3:1 or more from what
// surrounds it outside, and from the control's own face as it was before the focus came; and
// once the focus leaves, the window looks exactly as it did before.
#include "qt6ct_scheme.h"
#include "window/contrast.h" // the contrast ratio as the WCAG defines it
#include "window_fixture.h"

using namespace marbelin;
using marbelin::test::WindowFixture;

namespace {

enum class Stage { NoQuiz, Loaded, Drill };

// The focus shows in the outermost two rows of pixels of the control: the outer one is judged
// against what lies outside the control, the inner one against the control's face inside it
// (before the focus came: an edit box entered from the keyboard selects its text, and the
// selection is the box's content, not its face).
constexpr int kRingRows = 2;

// Where an edge runs along another control's text (the "Answer" caption below the command
// strip), a pixel or two of it may match that text; no more than this share of the edge.
constexpr int kAllowedMissesPercent = 2;

QImage render(QWidget& window) {
    QApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool shows(QWidget& window, QWidget* control, QPoint at) {
    QWidget* top = window.childAt(at);
    return top && (top == control || control->isAncestorOf(top));
}

} // namespace

class FocusRingTest : public QObject {
    Q_OBJECT

    QPalette defaultPalette_;

  private slots:
    void initTestCase() {
        setupApplication(*qApp);
        defaultPalette_ = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(defaultPalette_); }

    void focusStandsOut_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("stage");
        const struct {
            const char* name;
            Stage stage;
        } controls[] = {
            {"ListWrong", Stage::Drill}, {"Score", Stage::Drill},      {"Question", Stage::Drill},
            {"Ans", Stage::Drill},       {"AnsBox", Stage::Drill},     {"QNum", Stage::Drill},
            {"Button2", Stage::Drill},   {"Next", Stage::Drill},       {"Override", Stage::Drill},
            {"Answer", Stage::Drill},    {"Wrong", Stage::Drill},      {"DoWrong", Stage::Drill},
            {"Continue", Stage::Drill},  {"Button1", Stage::Drill},    {"Skip", Stage::Drill},
            {"GroupBox1", Stage::Drill}, {"GroupBox2", Stage::Drill},  {"Start", Stage::Loaded},
            {"Button3", Stage::NoQuiz},  {"GroupBox3", Stage::NoQuiz},
        };
        for (const QString& scheme : QStringList{"default"} + test::kHighContrastSchemes)
            for (const auto& c : controls)
                QTest::addRow("%s/%s", qPrintable(scheme), c.name)
                    << scheme << QString(c.name) << static_cast<int>(c.stage);
    }

    void focusStandsOut() {
        QFETCH(QString, scheme);
        QFETCH(QString, control);
        QFETCH(int, stage);
        if (scheme != "default")
            QApplication::setPalette(test::schemePalette(scheme, defaultPalette_));

        WindowFixture f;
        QVERIFY(f.showActive());
        if (stage == static_cast<int>(Stage::Loaded))
            f.open(test::kSixLines);
        else if (stage == static_cast<int>(Stage::Drill))
            f.start(test::kSixLines);
        QWidget& window = *f.window;
        auto* target = window.findChild<QWidget*>(control);
        QVERIFY(target && target->isVisible());

        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage before = render(window);
        target->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const QImage focused = render(window);

        // Walk the control's edge; where another control lies above it, that one is drawn.
        const QRect r(target->mapTo(&window, QPoint(0, 0)), target->size());
        struct Side {
            QPoint from, step, outward;
            int length;
        };
        const Side sides[] = {
            {r.topLeft(), {1, 0}, {0, -1}, r.width()},
            {r.bottomLeft(), {1, 0}, {0, 1}, r.width()},
            {r.topLeft(), {0, 1}, {-1, 0}, r.height()},
            {r.topRight(), {0, 1}, {1, 0}, r.height()},
        };
        int checked = 0, perimeter = 0, misses = 0;
        QStringList faults;
        for (const Side& side : sides)
            for (int i = kRingRows; i < side.length - kRingRows; ++i) { // corners aside
                ++perimeter;
                const QPoint edge = side.from + side.step * i;
                const QPoint outside = edge + side.outward;
                const QPoint inner = edge - side.outward * kRingRows;
                if (!shows(window, target, edge) || !focused.rect().contains(outside) ||
                    !shows(window, target, inner) || !r.contains(inner))
                    continue;
                ++checked;
                const QColor ring(focused.pixel(edge)), around(focused.pixel(outside));
                const QColor ringInner(focused.pixel(edge - side.outward)),
                    within(before.pixel(inner));
                const double out = contrastRatio(ring, around);
                const double in = contrastRatio(ringInner, within);
                if (out >= kFocusContrast && in >= kFocusContrast)
                    continue;
                if (++misses <= 5)
                    faults << QStringLiteral("(%1,%2): %3 against %4 outside is %5:1, %6 against "
                                             "%7 inside is %8:1")
                                  .arg(edge.x())
                                  .arg(edge.y())
                                  .arg(ring.name(), around.name())
                                  .arg(out, 0, 'f', 2)
                                  .arg(ringInner.name(), within.name())
                                  .arg(in, 0, 'f', 2);
            }
        QVERIFY2(checked >= perimeter / 2, qPrintable(QStringLiteral("only %1 of %2 edge pixels "
                                                                     "are in view")
                                                          .arg(checked)
                                                          .arg(perimeter)));
        QVERIFY2(misses * 100 <= checked * kAllowedMissesPercent,
                 qPrintable(QStringLiteral("%1 of %2 edge pixels: ").arg(misses).arg(checked) +
                            faults.join("; ")));

        // Once the focus has gone, nothing of it is left on screen.
        target->clearFocus();
        QVERIFY(render(window) == before);
    }
};

QTEST_MAIN(FocusRingTest)
#include "test_focus_ring.moc"
