// The real program's start in a language written in Han characters, in a process of its own as
// the program starts: whatever the locale (the test runs under C.UTF-8 with LANGUAGE naming the
// language), the window draws "直" and "骨", which Japan, Korea, China and Taiwan each draw
// their own way, in the Noto CJK face of the language its texts are in, and its Latin letters
// in the faces it always uses.
#include "engine/messages.h"
#include "startup/app_setup.h"
#include "startup/language.h"
#include "window/fonts.h"
#include "window/main_window.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace marbelin;

namespace {

// The families a text is drawn in with font, in the order of its runs.
QStringList familiesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower();
    return families;
}

} // namespace

class HanFacesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        setupApplication(*qApp);
        useUserLanguage();
    }

    void theWindowsFacesDrawTheLanguagesForms() {
        const std::string language = messages::currentLanguage();
        QVERIFY2(language == qgetenv("LANGUAGE").toStdString(), language.c_str());
        const QString han = hanFace(language).toLower();
        QVERIFY2(!han.isEmpty(), language.c_str());
        MainWindow window;
        const QString text = QString::fromUtf8("Ab\u76f4\u9aa8");
        const struct {
            QFont font;
            QString latin;
        } faces[] = {
            {window.findChild<QPushButton*>("Next")->font(), "liberation sans"},
            {windowFont(kVerdanaFace, 13, true), "dejavu sans"},
        };
        for (const auto& face : faces) {
            const QStringList families = familiesDrawing(text, face.font);
            QVERIFY2(families.contains(han) && families.contains(face.latin),
                     qPrintable(families.join(", ")));
        }
    }
};

QTEST_MAIN(HanFacesTest)
#include "test_han_faces.moc"
