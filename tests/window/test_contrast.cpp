// The contrast of colours: the luminance and the ratio against figures worked out from WCAG 2's
// definition, outside this program, and colours as they show (a colour the scheme leaves
// transparent is measured over what lies beneath it, never as the black its RGB channels read).
#include "window/contrast.h"

#include <QTest>

#include <cmath>

using namespace marbelin;

namespace {

// The sRGB transfer of every 8-bit channel value v, worked out in Python from c = v / 255:
//   c / 12.92 where c <= 0.04045, else ((c + 0.055) / 1.055) ** 2.4.
// WCAG 2.x writes the threshold 0.03928, IEC 61966-2-1 (and this program) 0.04045; no 8-bit
// value lies between them (10/255 = 0.03922, 11/255 = 0.04314), so the two agree on every row.
// clang-format off
constexpr double kLinear[256] = {
    /*   0 */ 0.000000000e+00, 3.035269835e-04, 6.070539671e-04, 9.105809506e-04, 1.214107934e-03,
    /*   5 */ 1.517634918e-03, 1.821161901e-03, 2.124688885e-03, 2.428215868e-03, 2.731742852e-03,
    /*  10 */ 3.035269835e-03, 3.346535764e-03, 3.676507324e-03, 4.024717018e-03, 4.391442037e-03,
    /*  15 */ 4.776953481e-03, 5.181516702e-03, 5.605391624e-03, 6.048833023e-03, 6.512090793e-03,
    /*  20 */ 6.995410187e-03, 7.499032043e-03, 8.023192985e-03, 8.568125618e-03, 9.134058702e-03,
    /*  25 */ 9.721217320e-03, 1.032982303e-02, 1.096009401e-02, 1.161224518e-02, 1.228648836e-02,
    /*  30 */ 1.298303234e-02, 1.370208305e-02, 1.444384360e-02, 1.520851442e-02, 1.599629337e-02,
    /*  35 */ 1.680737575e-02, 1.764195449e-02, 1.850022013e-02, 1.938236096e-02, 2.028856306e-02,
    /*  40 */ 2.121901038e-02, 2.217388479e-02, 2.315336618e-02, 2.415763245e-02, 2.518685963e-02,
    /*  45 */ 2.624122189e-02, 2.732089164e-02, 2.842603950e-02, 2.955683444e-02, 3.071344373e-02,
    /*  50 */ 3.189603307e-02, 3.310476657e-02, 3.433980681e-02, 3.560131488e-02, 3.688945040e-02,
    /*  55 */ 3.820437160e-02, 3.954623528e-02, 4.091519691e-02, 4.231141062e-02, 4.373502926e-02,
    /*  60 */ 4.518620439e-02, 4.666508634e-02, 4.817182423e-02, 4.970656598e-02, 5.126945837e-02,
    /*  65 */ 5.286064702e-02, 5.448027644e-02, 5.612849005e-02, 5.780543019e-02, 5.951123816e-02,
    /*  70 */ 6.124605423e-02, 6.301001765e-02, 6.480326669e-02, 6.662593864e-02, 6.847816984e-02,
    /*  75 */ 7.036009570e-02, 7.227185068e-02, 7.421356838e-02, 7.618538148e-02, 7.818742181e-02,
    /*  80 */ 8.021982031e-02, 8.228270713e-02, 8.437621154e-02, 8.650046204e-02, 8.865558629e-02,
    /*  85 */ 9.084171118e-02, 9.305896285e-02, 9.530746663e-02, 9.758734714e-02, 9.989872825e-02,
    /*  90 */ 1.022417331e-01, 1.046164841e-01, 1.070231030e-01, 1.094617108e-01, 1.119324278e-01,
    /*  95 */ 1.144353738e-01, 1.169706678e-01, 1.195384280e-01, 1.221387722e-01, 1.247718176e-01,
    /* 100 */ 1.274376804e-01, 1.301364767e-01, 1.328683216e-01, 1.356333297e-01, 1.384316150e-01,
    /* 105 */ 1.412632911e-01, 1.441284709e-01, 1.470272665e-01, 1.499597898e-01, 1.529261520e-01,
    /* 110 */ 1.559264637e-01, 1.589608351e-01, 1.620293756e-01, 1.651321945e-01, 1.682694002e-01,
    /* 115 */ 1.714411007e-01, 1.746474037e-01, 1.778884160e-01, 1.811642442e-01, 1.844749945e-01,
    /* 120 */ 1.878207723e-01, 1.912016827e-01, 1.946178304e-01, 1.980693196e-01, 2.015562538e-01,
    /* 125 */ 2.050787364e-01, 2.086368701e-01, 2.122307574e-01, 2.158605001e-01, 2.195261997e-01,
    /* 130 */ 2.232279573e-01, 2.269658735e-01, 2.307400485e-01, 2.345505822e-01, 2.383975738e-01,
    /* 135 */ 2.422811225e-01, 2.462013267e-01, 2.501582847e-01, 2.541520943e-01, 2.581828529e-01,
    /* 140 */ 2.622506575e-01, 2.663556048e-01, 2.704977910e-01, 2.746773121e-01, 2.788942635e-01,
    /* 145 */ 2.831487404e-01, 2.874408377e-01, 2.917706498e-01, 2.961382708e-01, 3.005437944e-01,
    /* 150 */ 3.049873141e-01, 3.094689228e-01, 3.139887134e-01, 3.185467781e-01, 3.231432091e-01,
    /* 155 */ 3.277780981e-01, 3.324515363e-01, 3.371636150e-01, 3.419144249e-01, 3.467040564e-01,
    /* 160 */ 3.515325995e-01, 3.564001441e-01, 3.613067798e-01, 3.662525956e-01, 3.712376805e-01,
    /* 165 */ 3.762621230e-01, 3.813260114e-01, 3.864294338e-01, 3.915724777e-01, 3.967552307e-01,
    /* 170 */ 4.019777798e-01, 4.072402119e-01, 4.125426135e-01, 4.178850708e-01, 4.232676700e-01,
    /* 175 */ 4.286904966e-01, 4.341536362e-01, 4.396571738e-01, 4.452011945e-01, 4.507857828e-01,
    /* 180 */ 4.564110232e-01, 4.620769997e-01, 4.677837961e-01, 4.735314961e-01, 4.793201831e-01,
    /* 185 */ 4.851499401e-01, 4.910208498e-01, 4.969329951e-01, 5.028864580e-01, 5.088813209e-01,
    /* 190 */ 5.149176654e-01, 5.209955732e-01, 5.271151257e-01, 5.332764040e-01, 5.394794890e-01,
    /* 195 */ 5.457244614e-01, 5.520114015e-01, 5.583403896e-01, 5.647115057e-01, 5.711248295e-01,
    /* 200 */ 5.775804404e-01, 5.840784179e-01, 5.906188409e-01, 5.972017884e-01, 6.038273389e-01,
    /* 205 */ 6.104955708e-01, 6.172065624e-01, 6.239603917e-01, 6.307571363e-01, 6.375968740e-01,
    /* 210 */ 6.444796820e-01, 6.514056374e-01, 6.583748173e-01, 6.653872983e-01, 6.724431570e-01,
    /* 215 */ 6.795424696e-01, 6.866853124e-01, 6.938717613e-01, 7.011018919e-01, 7.083757799e-01,
    /* 220 */ 7.156935005e-01, 7.230551289e-01, 7.304607401e-01, 7.379104088e-01, 7.454042095e-01,
    /* 225 */ 7.529422168e-01, 7.605245047e-01, 7.681511472e-01, 7.758222183e-01, 7.835377915e-01,
    /* 230 */ 7.912979403e-01, 7.991027380e-01, 8.069522577e-01, 8.148465722e-01, 8.227857544e-01,
    /* 235 */ 8.307698768e-01, 8.387990117e-01, 8.468732315e-01, 8.549926081e-01, 8.631572135e-01,
    /* 240 */ 8.713671192e-01, 8.796223969e-01, 8.879231179e-01, 8.962693534e-01, 9.046611744e-01,
    /* 245 */ 9.130986518e-01, 9.215818563e-01, 9.301108584e-01, 9.386857285e-01, 9.473065367e-01,
    /* 250 */ 9.559733532e-01, 9.646862479e-01, 9.734452904e-01, 9.822505503e-01, 9.911020971e-01,
    /* 255 */ 1.000000000e+00,
};
// clang-format on

// The weights of the red, green and blue channels in the relative luminance.
constexpr double kRedWeight = 0.2126, kGreenWeight = 0.7152, kBlueWeight = 0.0722;

// Equal up to the float channels a QColor keeps (about 1e-7 relative).
bool near(double got, double expected) {
    // The margin is relative down to an expected value of 1e-3 and a flat 1e-9 below it. Without
    // that floor an expected 0, as for channel value 0, would leave no margin at all, and the
    // dimmest blues would be held to more digits than matter.
    return std::abs(got - expected) <= 1e-6 * std::max(expected, 1e-3);
}

} // namespace

// Qt Test pairs each slot with the `_data` slot of the same name and runs it once for every row
// added there, so the two must be renamed together. No window is opened here: the colour functions
// are called directly, with a palette built in the test where one is needed.
class ContrastTest : public QObject {
    Q_OBJECT

  private slots:
    // Each channel alone at every value, and the grey of that value, whose luminance is the
    // channel's own since the weights add up to 1.
    void luminanceOfEveryChannelValue_data() {
        // The column name and type must match the `QFETCH` in the test slot; a mismatch shows up
        // only when the test runs, not when it is compiled.
        QTest::addColumn<int>("value");
        // The rows cover exactly the indexes of `kLinear`, 0 to 255, which is why the test slot
        // can index the table without a check.
        for (int v = 0; v <= 255; ++v)
            QTest::addRow("%d", v) << v;
    }

    // One row checks four colours against a single table entry. For 128 the entry is 0.2158605, so
    // red should give 0.0458919, green 0.1543834, blue 0.0155851 and the grey their sum,
    // 0.2158605. A swapped pair of weights passes on the grey and is caught by the single
    // channels.
    void luminanceOfEveryChannelValue() {
        QFETCH(int, value);
        const double linear = kLinear[value];
        const struct {
            const char* name;
            QColor colour;
            double expected;
        } cases[] = {
            {"red", QColor(value, 0, 0), kRedWeight * linear},
            {"green", QColor(0, value, 0), kGreenWeight * linear},
            {"blue", QColor(0, 0, value), kBlueWeight * linear},
            {"grey", QColor(value, value, value), linear},
        };
        // A failed check returns from the slot at once, so the colours after it in this row are
        // not measured; the message names the colour because the row name holds only the channel
        // value.
        for (const auto& c : cases) {
            const double got = relativeLuminance(c.colour);
            // Ten significant digits are printed because a difference just over the margin would
            // vanish in the default six, and the two figures would look equal.
            QVERIFY2(near(got, c.expected), qPrintable(QString("%1: %2, not %3")
                                                           .arg(c.name)
                                                           .arg(got, 0, 'g', 10)
                                                           .arg(c.expected, 0, 'g', 10)));
        }
    }

    // (L1 + 0.05) / (L2 + 0.05), L1 the lighter, worked out in Python from the luminances
    // above; each pair is measured both ways round.
    void ratio_data() {
        // The columns `a` and `b` carry no order of light and dark: the function under test has to
        // find the lighter one itself.
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("expected");
        // For #767676 the channel is 118, with luminance 0.1811642, so the ratio to white is 1.05
        // / 0.2311642 = 4.542225; one step lighter, 119, gives 1.05 / 0.2344750 = 4.478089. Red
        // and green use the weights alone: (0.7152 + 0.05) / (0.2126 + 0.05) = 2.913938.
        const struct {
            const char* name;
            const char *a, *b;
            double ratio;
        } pairs[] = {
            {"black on white", "#000000", "#ffffff", 21.0},
            {"#767676 on white, the lightest grey to pass 4.5", "#767676", "#ffffff", 4.542225},
            {"#777777 on white, the darkest to fail", "#777777", "#ffffff", 4.478089},
            {"#949494 on white, just over 3", "#949494", "#ffffff", 3.033470},
            {"#595959 on white, just over 7", "#595959", "#ffffff", 7.004729},
            {"mid grey on black", "#808080", "#000000", 5.317210},
            {"red on white", "#ff0000", "#ffffff", 3.998477},
            {"green on black", "#00ff00", "#000000", 15.304000},
            {"blue on white", "#0000ff", "#ffffff", 8.592471},
            {"red on green", "#ff0000", "#00ff00", 2.913938},
            {"yellow on white", "#ffff00", "#ffffff", 1.073839},
            {"yellow on navy", "#ffff00", "#000080", 14.908868},
            {"white on navy", "#ffffff", "#000080", 16.009727},
            {"the window grey on black", "#efefef", "#000000", 18.263144},
            {"two colours", "#123456", "#abcdef", 7.697308},
            {"#0a0a0a on black, the last step of the straight part", "#0a0a0a", "#000000",
             1.060705},
            {"#0b0b0b on black, the first of the curve", "#0b0b0b", "#000000", 1.066931},
            {"black on black", "#000000", "#000000", 1.0},
            {"white on white", "#ffffff", "#ffffff", 1.0},
            {"#767676 on itself", "#767676", "#767676", 1.0},
            {"navy on itself", "#000080", "#000080", 1.0},
        };
        // Both rows of a pair expect the same figure, so a ratio that merely divided the first
        // colour by the second would fail in one of them, except where the two colours are equal.
        for (const auto& p : pairs) {
            QTest::addRow("%s", p.name) << QColor(p.a) << QColor(p.b) << p.ratio;
            QTest::addRow("%s, turned round", p.name) << QColor(p.b) << QColor(p.a) << p.ratio;
        }
    }

    void ratio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, expected);
        // A purely relative margin is enough here, with no floor as in `near`, since a contrast
        // ratio is at least 1. At 1.0 the margin is 2e-6, still wider than the 5e-7 that rounding
        // to six decimals can cost.
        const double got = contrastRatio(a, b);
        // The figures are written to six decimals.
        QVERIFY2(std::abs(got - expected) <= 2e-6 * expected,
                 qPrintable(QString("%1, not %2").arg(got, 0, 'f', 7).arg(expected, 0, 'f', 6)));
    }

    // Eight-digit colour names put the alpha first, as #AARRGGBB, so "#00ffffff" is a fully
    // transparent white; six-digit names are opaque.
    void composited_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("beneath");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("opaque") << QColor("#ff102030") << QColor("#ffffffff") << QColor("#102030");
        QTest::newRow("transparent black")
            << QColor("#00000000") << QColor("#efefef") << QColor("#efefef");
        // The row above with light and dark exchanged: whatever the channels of a fully
        // transparent colour hold, none of it may reach the result.
        QTest::newRow("transparent white")
            << QColor("#00ffffff") << QColor("#000000") << QColor("#000000");
        // Alpha 0x80 is 128 of 255, so black leaves 127/255 of the white beneath: 255 * 127 / 255
        // = 127, which is 0x7f.
        QTest::newRow("half black on white")
            << QColor("#80000000") << QColor("#ffffff") << QColor("#7f7f7f");
        // Here both colours have alpha 0. The lower one still counts with its full channels, so
        // the result is opaque white and not something see-through.
        QTest::newRow("beneath taken as opaque")
            << QColor("#00000000") << QColor("#00ffffff") << QColor("#ffffff");
    }

    void composited() {
        QFETCH(QColor, colour);
        QFETCH(QColor, beneath);
        QFETCH(QColor, shown);
        // The namespace is spelled out because this slot has the same name: inside the class, a
        // bare `composited` would find the slot, which takes no arguments.
        const QColor got = marbelin::composited(colour, beneath);
        // The alpha is compared exactly, with no rounding step allowed, because the result stands
        // for what is seen and must be opaque in every row.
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
        // Over the #efefef window, whose luminance is 0.8631572, white reaches only 1.05 /
        // 0.9131572, about 1.15, while black reaches about 18.26.
        QTest::newRow("white on a clear fill") << clear << QColor(Qt::white) << QColor(Qt::black);
        // Yellow has luminance 0.9278, so over the same window it comes to only about 1.07.
        QTest::newRow("yellow on a clear fill") << clear << QColor(Qt::yellow) << QColor(Qt::black);
        // Clear text over navy shows as navy, a ratio of 1. The scheme's black window text would
        // do little better, at about 1.31, so the expected colour is white, at about 16.01.
        QTest::newRow("clear on navy") << QColor("#000080") << clear << QColor(Qt::white);
        QTest::newRow("white on navy stays")
            << QColor("#000080") << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("black on a clear fill stays")
            << clear << QColor(Qt::black) << QColor(Qt::black);
    }

    // Each row is tried in two colour groups, and each result is checked twice: against the exact
    // colour expected, and by measuring the contrast it really gives on the fill as shown.
    void readableOnTransparentSelection() {
        QFETCH(QColor, fill);
        QFETCH(QColor, wanted);
        QFETCH(QColor, expected);
        // The constructor derives a whole palette from one colour; the roles this test is about
        // are then set explicitly, so the outcome does not hang on what was derived.
        QPalette scheme(QColor("#efefef"));
        // A palette keeps separate colours for each group, so setting a role for one group leaves
        // the other as it was.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            scheme.setColor(group, QPalette::Window, QColor("#efefef"));
            scheme.setColor(group, QPalette::Highlight, QColor("#00000000"));
            scheme.setColor(group, QPalette::HighlightedText, QColor("#00000000"));
            scheme.setColor(group, QPalette::WindowText, QColor(Qt::black));
        }
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor shown = readableOn(wanted, fill, scheme, group);
            // Comparing `rgba()` takes in the alpha as well as the three channels, so a
            // transparent black would not pass for the opaque one.
            QCOMPARE(shown.rgba(), expected.rgba());
            // For a clear fill this gives the window's #efefef, for navy it gives navy itself;
            // either way it is opaque, as the base of the next composition.
            const QColor under = marbelin::composited(fill, scheme.color(group, QPalette::Window));
            // The text is laid over the fill before measuring, so a result left partly transparent
            // would be judged by the colour it shows.
            QVERIFY(contrastRatio(marbelin::composited(shown, under), under) >= kTextContrast);
        }
    }
};

QTEST_MAIN(ContrastTest)
#include "test_contrast.moc"
