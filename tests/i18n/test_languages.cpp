// The window in every language of po/ (and in English): every caption fits its button or frame
// with the style's margins, and every text the window is designed to show fits its control,
// measured in the real fonts at the scale the test runs at (ctest runs it at 1 and at 2); the
// captions carry no mnemonic; the verdicts and descriptions name the buttons by the captions the
// user sees; Qt's open dialog speaks the language, every text of it that Qt's catalogue lacks
// supplied by ours; every box is as wide as its title bar needs; and the environment chooses the
// language as gettext does, with the English window unchanged, to the pixel, wherever no
// catalogue matches.
#include "button_chrome.h"
#include "controls/error_report.h"
#include "controls/names.h"
#include "controls/open_dialog.h"
#include "controls/qt_dialog_texts.h"
#include "controls/widgets.h"
#include "engine/deck_texts.h"
#include "engine/drill.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "startup/app_setup.h"
#include "startup/language.h"
#include "window/announcer.h"
#include "window/fonts.h"
#include "window/form.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QTreeView>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <sys/stat.h>

using namespace marbelin;

namespace {

QStringList languages() {
    return QString(MARBELIN_LANGUAGES).split(',', Qt::SkipEmptyParts);
}

QString translated(const char* english) {
    return QString::fromUtf8(messages::tr(english));
}

int widthOf(const QWidget* control, const QString& text) {
    return static_cast<int>(
        std::ceil(QFontMetricsF(control->font(), control).horizontalAdvance(text)));
}

// The caption a control shows, as a sentence would name it: without a trailing colon.
QString named(const QWidget* window, const char* name) {
    const auto* button = window->findChild<QAbstractButton*>(name);
    QString text = button ? button->text() : QString();
    // The caption's colon, Latin or full-width ("移動："), is not part of the name a text uses.
    while (text.endsWith(':') || text.endsWith(QChar(0xFF1A)) || text.endsWith(' ') ||
           text.endsWith(QChar(0x00A0)))
        text.chop(1);
    return text;
}

// The blank a line edit keeps inside its contents on either side (Qt's horizontal margin).
constexpr int kLineEditMargin = 2;

// Every translation of a catalogue (po/<language>.po), each line of it a text of its own.
QStringList catalogueTexts(const QString& language) {
    QFile file(QString(MARBELIN_PO_DIR) + "/" + language + ".po");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QString text;
    bool inTranslation = false;
    const auto unquote = [](QString quoted) {
        quoted = quoted.trimmed().mid(1).chopped(1);
        QString plain;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted[i] != '\\' || i + 1 == quoted.size()) {
                plain += quoted[i];
                continue;
            }
            const QChar escaped = quoted[++i];
            plain += escaped == 'n' ? QChar('\n') : escaped == 't' ? QChar(' ') : escaped;
        }
        return plain;
    };
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith("msgstr")) {
            inTranslation = true;
            text = unquote(line.mid(line.indexOf(' ')));
        } else if (inTranslation && line.startsWith('"')) {
            text += unquote(line);
        } else if (inTranslation) {
            inTranslation = false;
            texts += text.split('\n', Qt::SkipEmptyParts);
        }
    }
    if (inTranslation)
        texts += text.split('\n', Qt::SkipEmptyParts);
    return texts;
}

// The characters of text that the font, with the fonts Qt falls back on for what it lacks,
// draws as no glyph (the empty box).
QString undrawn(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (std::find(glyphs.begin(), glyphs.end(), 0u) == glyphs.end())
            continue;
        const QRawFont raw = run.rawFont();
        for (const uint c : text.toUcs4())
            if (!raw.supportsCharacter(c) && QChar::isPrint(c))
                missing += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (missing.isEmpty())
            missing = "(" + raw.familyName() + ")";
    }
    return missing;
}

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// A text as Qt asks a translator for it.
using QtText = std::tuple<QString, QString, QString>; // context, source, disambiguation

// Installed last, so asked first: notes every text Qt asks for, and answers none.
class Recorder : public QTranslator {
  public:
    mutable std::set<QtText> asked;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override {
        asked.emplace(context, source, disambiguation ? disambiguation : "");
        return {};
    }
    bool isEmpty() const override { return false; }
};

// A folder of what the open dialog's Type column names without a MIME type: a folder, a named
// pipe and a symbolic link whose target is gone (the root folder is the fourth).
struct FileKinds {
    QTemporaryDir dir;
    QString folder, pipe, brokenLink;
    FileKinds() {
        folder = dir.filePath("sub");
        pipe = dir.filePath("pipe");
        brokenLink = dir.filePath("gone");
        QDir().mkpath(folder);
        ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
        QFile::link(dir.filePath("nowhere"), brokenLink);
        QFile file(dir.filePath("quiz.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write("Paris:Capital of France?\n");
    }
};

// What Qt's own catalogue for the language says of a text ("" where it has none).
QString qtCatalogueText(const QString& language, const QtText& text) {
    QTranslator qt;
    if (!qt.load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath), "_"))
        return {};
    const auto& [context, source, disambiguation] = text;
    return qt.translate(qPrintable(context), qPrintable(source), qPrintable(disambiguation));
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

    QImage english_;                      // the window before any catalogue was bound
    std::map<QString, int> leastSpare_;   // per language: the fewest pixels a caption has left
    std::map<QString, QString> tightest_; // and which caption that is

    void addLanguageRows() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString("en");
        for (const QString& language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }

    static QStringList addEnglish(QStringList list) {
        list.prepend("en");
        return list;
    }

    static void choose(const QString& language) {
        useLanguage(language == "en" ? std::string() : language.toStdString());
    }

  private slots:
    void initTestCase() {
        setupApplication(*qApp);
        MainWindow window;
        english_ = window.grab().toImage();
    }

    // Among them one with long words (German), one in another script (Russian) and two of wide
    // characters (Japanese, Simplified Chinese).
    void theLanguages() {
        QVERIFY2(languages().size() >= 10, qPrintable(languages().join(' ')));
        QVERIFY(languages().contains("de"));
        QVERIFY(languages().contains("ru"));
        QVERIFY(languages().contains("ja"));
        QVERIFY(languages().contains("zh_CN"));
    }

    void cleanupTestCase() {
        useLanguage({});
        const qreal scale = qApp->devicePixelRatio();
        for (const auto& [language, spare] : leastSpare_)
            qInfo("scale %g, %s: the tightest caption, %s, has %d pixels to spare", scale,
                  qPrintable(language), qPrintable(tightest_[language]), spare);
    }

    void catalogueInUse_data() { addLanguageRows(); }
    void catalogueInUse() {
        QFETCH(QString, language);
        choose(language);
        QCOMPARE(QString::fromStdString(messages::currentLanguage()),
                 language == "en" ? QString() : language);
        if (language != "en")
            QVERIFY(translated("Open Quiz File") != "Open Quiz File");
    }

    void captions_data() { addLanguageRows(); }
    // A button's caption with the style's button margin and the frame on either side; a
    // frame's caption set into its top edge as far from the right end as from the left.
    void captions() {
        QFETCH(QString, language);
        choose(language);
        MainWindow window;
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            QVERIFY2(!button->text().contains('&'), qPrintable(button->text()));
            const test::ButtonChrome chrome = test::buttonChrome(button);
            const int width = widthOf(button, button->text()) + chrome.width;
            const int spare = button->width() - width;
            if (!leastSpare_.count(language) || spare < leastSpare_[language]) {
                leastSpare_[language] = spare;
                tightest_[language] = button->text();
            }
            QVERIFY2(spare >= 0, qPrintable(QString("%1 \"%2\" needs %3 pixels, has %4")
                                                .arg(button->objectName(), button->text())
                                                .arg(width)
                                                .arg(button->width())));
            QVERIFY(QFontMetricsF(button->font(), button).height() + 2 * chrome.frame <=
                    button->height());
        }
        for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
            if (box->title().isEmpty())
                continue;
            const auto* frame = dynamic_cast<const Frame*>(box);
            QVERIFY(frame);
            const QRect caption = frame->captionRect();
            QVERIFY2(caption.width() >= widthOf(frame, frame->title()), qPrintable(frame->title()));
            QVERIFY2(caption.right() + 1 + caption.left() <= frame->width(),
                     qPrintable(frame->title()));
        }
    }

    void designedTexts_data() { addLanguageRows(); }
    // The longest text each edit box is designed to show, whole without scrolling: with the
    // caret at its end, the box still draws the text from its first pixel.
    void designedTexts() {
        QFETCH(QString, language);
        choose(language);
        MainWindow window;
        const Components& c = window.components();
        QCOMPARE(c.QNum->text(), QString::fromStdString(questionNumberText(1)));
        // The question area's first text, before any quiz, is the language's too.
        QCOMPARE(c.Question->toPlainText(), translated("Question"));
        const std::pair<QLineEdit*, QString> texts[] = {
            {c.Score, QString::fromStdString(
                          messages::format(messages::tr("Score: %1/%2"), {"999", "999"}))},
            {c.QNum, QString::fromStdString(questionNumberText(999))},
            {c.Skip, translated("Question #")},
            {c.Ans, translated("Ans")},
            {c.Score, translated("Score:")},
        };
        for (const auto& [edit, text] : texts) {
            edit->setText(text);
            if (edit->isRightToLeft()) {
                // A text from the right mixes directions ("999/999" runs left to right), so
                // its two ends are no caret's places: the text fits the box's inner width.
                QStyleOptionFrame option;
                option.initFrom(edit);
                option.lineWidth = edit->hasFrame() ? 1 : 0;
                const QMargins margins = edit->textMargins();
                const int room = edit->style()
                                     ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                     .width() -
                                 margins.left() - margins.right() - 2 * kLineEditMargin;
                QVERIFY2(widthOf(edit, text) <= room,
                         qPrintable(QString("%1 \"%2\" needs %3 pixels, has %4")
                                        .arg(edit->objectName(), text)
                                        .arg(widthOf(edit, text))
                                        .arg(room)));
                continue;
            }
            edit->setCursorPosition(0);
            // the edit box works out its scrolling as it paints
            const QImage atStart = edit->grab().toImage();
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            edit->setCursorPosition(static_cast<int>(text.size()));
            const QImage atEnd = edit->grab().toImage();
            const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const int width = widthOf(edit, text);
            if (text.isRightToLeft()) {
                // Right to left around a number in Latin digits, the text's logical end is in
                // its middle on screen: the box shows it whole when the caret's going from one
                // end to the other scrolls nothing (unfocused, the box draws no caret).
                QVERIFY2(atStart == atEnd, qPrintable(QString("%1 \"%2\" (%3 pixels) scrolls")
                                                          .arg(edit->objectName(), text)
                                                          .arg(width)));
                continue;
            }
            QVERIFY2(end - start >= width - 1,
                     qPrintable(QString("%1 \"%2\" needs %3 pixels, shows %4")
                                    .arg(edit->objectName(), text)
                                    .arg(width)
                                    .arg(end - start)));
        }
    }

    void mirrored_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QVERIFY(languages().contains("ar"));
        QVERIFY(languages().contains("he"));
        for (const QString& language : languages()) {
            if (QLocale(language).textDirection() != Qt::RightToLeft)
                continue;
            for (const ControlForm& f : windowForm())
                QTest::newRow(qPrintable(language + "/" + f.name)) << language << QString(f.name);
        }
    }
    // In a language written from the right every control stands where a mirror shows it in
    // the English window: as far from its parent's right edge as it is there from the left,
    // with the same top and size; and it keeps that place when the window grows.
    void mirrored() {
        QFETCH(QString, language);
        QFETCH(QString, control);
        choose("en");
        MainWindow english;
        const QWidget* ltr = english.findChild<QWidget*>(control);
        QVERIFY(ltr);
        QVERIFY(!english.isRightToLeft());
        choose(language);
        MainWindow window;
        QVERIFY(window.isRightToLeft());
        // The title, which begins with the Latin name, is read from the right too.
        QCOMPARE(window.windowTitle(),
                 QChar(0x200F) + QString::fromStdString(
                                     messages::format(messages::tr(kWindowCaption), {kVersion})));
        const QWidget* rtl = window.findChild<QWidget*>(control);
        QVERIFY(rtl);
        const QWidget* parent = rtl->parentWidget();
        QCOMPARE(parent->objectName(), ltr->parentWidget()->objectName());
        const auto expected = [&](int parentWidth) {
            const QRect l = ltr->geometry();
            return QRect(parentWidth - l.x() - l.width(), l.y(), l.width(), l.height());
        };
        QCOMPARE(parent->width(), ltr->parentWidget()->width());
        QCOMPARE(rtl->geometry(), expected(ltr->parentWidget()->width()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(rtl->geometry(), expected(parent->width()));
        window.resize(window.width() + 100, window.height());
        QTRY_COMPARE(window.components().canvas->width(), kClientWidth + 100);
        QCOMPARE(rtl->geometry(), expected(parent->width()));
        if (parent == window.components().canvas)
            QCOMPARE(rtl->geometry().right(), parent->width() - 1 - ltr->geometry().x());
    }

    void arrowsReadFromTheRight_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : languages())
            if (QLocale(language).textDirection() == Qt::RightToLeft)
                QTest::newRow(qPrintable(language)) << language;
    }
    // In the button bar the arrow keys go the way the buttons read: Left to the next button,
    // which stands on the left; Right back; Up and Down as in every language.
    void arrowsReadFromTheRight() {
        QFETCH(QString, language);
        choose(language);
        MainWindow window;
        window.stopTimers();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTemporaryDir dir;
        QFile quiz(dir.filePath("quiz.txt"));
        QVERIFY(quiz.open(QIODevice::WriteOnly));
        quiz.write("Paris:Capital of France?\nRome:Capital of Italy?\n");
        quiz.close();
        FixedOpenDialog named(QFile::encodeName(quiz.fileName()).toStdString());
        window.setOpenDialog(&named);
        window.run(Operation::OpenQuiz);
        window.run(Operation::Start);
        window.setOpenDialog(nullptr);
        const Components& c = window.components();
        const auto walk = [](Qt::Key key, int presses) {
            QStringList names;
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                names << QApplication::focusWidget()->objectName();
            }
            return names;
        };
        c.Next->setFocus(Qt::MouseFocusReason);
        QCOMPARE(walk(Qt::Key_Left, 2), QStringList({"Override", "Answer"}));
        QVERIFY(c.Answer->x() < c.Override->x() && c.Override->x() < c.Next->x());
        QCOMPARE(walk(Qt::Key_Right, 3), QStringList({"Override", "Next", "Button2"}));
        QCOMPARE(walk(Qt::Key_Down, 2), QStringList({"Next", "Override"}));
        QCOMPARE(walk(Qt::Key_Up, 1), QStringList({"Next"}));
    }

    void drawable_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    // Every text of the catalogue is drawn, letter by letter, in each face of the window: in it
    // or in a font Qt falls back on, which the package depends on (Arabic in DejaVu Sans;
    // Chinese, Japanese and Korean in Noto CJK), never as empty boxes.
    void drawable() {
        QFETCH(QString, language);
        choose(language); // the faces as the language maps them
        const QStringList texts = catalogueTexts(language);
        QVERIFY2(texts.size() > 100, qPrintable(language));
        const QFont faces[] = {windowFont(kSansSerifFace, 12), windowFont(kVerdanaFace, 16),
                               windowFont(kVerdanaFace, 19, true)};
        for (const QFont& face : faces)
            for (const QString& text : texts) {
                const QString missing = undrawn(face, text);
                QVERIFY2(missing.isEmpty(),
                         qPrintable(QString("%1: \"%2\" lacks %3 in %4")
                                        .arg(language, text, missing, face.family())));
            }
    }

    void buttonsNamedAsShown_data() { addLanguageRows(); }
    // What a text tells the user to click is a caption on screen.
    void buttonsNamedAsShown() {
        QFETCH(QString, language);
        choose(language);
        MainWindow window;
        const struct {
            QString text;
            std::vector<const char*> buttons;
        } texts[] = {
            {translated(kCorrectText), {"Next", "Continue", "DoWrong"}},
            {translated(kIncorrectText), {"Override"}},
            {window.components().Group->accessibleDescription(), {"Answer", "Override", "Button2"}},
            {window.components().ListWrong->accessibleDescription(), {"Wrong"}},
            {window.components().Skip->accessibleDescription(), {"Button1"}},
        };
        for (const auto& t : texts)
            for (const char* button : t.buttons)
                QVERIFY2(t.text.contains(named(&window, button)),
                         qPrintable(QString("\"%1\" does not name \"%2\"")
                                        .arg(t.text, named(&window, button))));
    }

    void directionChoices_data() { addLanguageRows(); }
    // Each direction the program words itself (a deck whose columns have no names, and a
    // one-language vocabulary file's comment) shows whole in the direction box.
    void directionChoices() {
        QFETCH(QString, language);
        choose(language);
        const struct {
            const char* suffix;
            const char* bytes;
        } decks[] = {
            {".csv", "Hund;chien\n"},
            {".kvtml", "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>Deutsch"
                       "</name></identifier></identifiers><entries><entry><translation id=\"0\">"
                       "<text>Hund</text><comment>barks</comment></translation></entry></entries>"
                       "</kvtml>"},
        };
        QTemporaryDir dir;
        for (const auto& deck : decks) {
            const QString path = dir.filePath(QString("deck") + deck.suffix);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(deck.bytes);
            file.close();
            MainWindow window;
            window.stopTimers();
            FixedOpenDialog named(QFile::encodeName(path).toStdString());
            window.setOpenDialog(&named);
            window.run(Operation::OpenQuiz);
            window.setOpenDialog(nullptr);
            QComboBox* choice = window.components().Direction;
            QCOMPARE(choice->count(), 3);
            // The options the box paints itself with (its own initStyleOption is protected).
            QStyleOptionComboBox option;
            option.initFrom(choice);
            option.editable = false;
            option.frame = true;
            option.subControls = QStyle::SC_All;
            const int room = choice->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, choice)
                                 .width();
            for (int i = 0; i < choice->count(); ++i) {
                const QString text = choice->itemText(i);
                QVERIFY2(widthOf(choice, text) <= room,
                         qPrintable(QString("\"%1\" needs %2 pixels, has %3")
                                        .arg(text)
                                        .arg(widthOf(choice, text))
                                        .arg(room)));
            }
        }
    }

    void directionAnnouncedWithStart_data() { addLanguageRows(); }
    // What is spoken once a deck is open names the Start button as it is captioned.
    void directionAnnouncedWithStart() {
        QFETCH(QString, language);
        choose(language);
        MainWindow window;
        const QString spoken = directionAnnouncement("x");
        QVERIFY2(spoken.contains(named(&window, "Start")), qPrintable(spoken));
        QVERIFY(spoken.endsWith("x"));
    }

    void textsPutTogether_data() { addLanguageRows(); }
    // What the code puts together is written as each language writes it: the reasons of the
    // notice of left-out entries joined by the catalogue's separator (French " ; " with a
    // no-break space), and a spoken verdict around the right answer.
    void textsPutTogether() {
        QFETCH(QString, language);
        choose(language);
        decks::ImportedDeck deck;
        deck.entries = 5;
        deck.held = 2;
        deck.leftOutBy[static_cast<std::size_t>(decks::LeftOutReason::EmptyQuestion)] = 2;
        deck.leftOutBy[static_cast<std::size_t>(decks::LeftOutReason::EmptyAnswer)] = 1;
        const QString notice = QString::fromStdString(decks::leftOutNotice(deck));
        const QString separator = translated(decks::kReasonSeparator);
        const QString joined = translated(decks::kReasonEmptyQuestion) + separator +
                               translated(decks::kReasonEmptyAnswer);
        QVERIFY2(notice.contains(joined), qPrintable(notice));
        if (language == "en")
            QCOMPARE(separator, QString("; "));
        if (language == "fr")
            QCOMPARE(separator, QString(QChar(0x00A0)) + "; ");

        // An error box's text ends in the language's full stop, once, also after a message
        // that ends in a closing parenthesis of its own script.
        const QString stop = translated(kFullStop);
        for (const std::string& message : {EConvertError::notAnInteger("x").message(),
                                           EStringListError::indexOutOfBounds(98).message()}) {
            const QString error = QString::fromStdString(errorBoxText(message));
            const bool ownParenthesis = message.back() == ')';
            QVERIFY2(ownParenthesis ? error.endsWith(')') : error.endsWith(stop),
                     qPrintable(error));
            QVERIFY2(!error.endsWith(stop + stop), qPrintable(error));
            QCOMPARE(QString::fromStdString(errorBoxText(error.toStdString())), error);
        }
        if (language == "ja" || language.startsWith("zh"))
            QCOMPARE(stop, QString(QChar(0x3002)));

        const QString verdict = verdictAnnouncement(true, "Paris");
        QVERIFY2(verdict.startsWith(translated(kCorrectText) + ' '), qPrintable(verdict));
        QVERIFY2(verdict.endsWith("Paris"), qPrintable(verdict));
    }

    void openDialog_data() { addLanguageRows(); }
    // Qt's own texts come from Qt's catalogue for the same language.
    void openDialog() {
        QFETCH(QString, language);
        choose(language);
        QFileDialog dialog;
        configureOpenDialog(dialog);
        QCOMPARE(dialog.windowTitle(), translated(kOpenDialogTitle));
        QCOMPARE(dialog.nameFilters(),
                 (QStringList{translated(kOpenDialogFilter), translated(kOpenDialogDeckFilter),
                              translated(kOpenDialogAllFilter)}));
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        const QString open = box->button(QDialogButtonBox::Open)->text().remove('&');
        const QString cancel = box->button(QDialogButtonBox::Cancel)->text().remove('&');
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text().remove('&');
        const std::map<QString, std::pair<QString, QString>> known = {
            {"en", {"Open", "Cancel"}},
            {"de", {"Öffnen", "Abbrechen"}},
            {"ru", {"Открыть", "Отмена"}},
        };
        if (known.count(language)) {
            QCOMPARE(open, known.at(language).first);
            QCOMPARE(cancel, known.at(language).second);
        } else {
            QVERIFY2(open != "Open", qPrintable(open));
            QVERIFY2(cancel != "Cancel", qPrintable(cancel));
        }
        QCOMPARE(labels.contains("Look in:"), language == "en");
        QCOMPARE(labels.contains("File name:"), language == "en");
    }

    void qtDialogTextsTranslated_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    // Every text Qt asks for while the open dialog is up (its folder read, both views, every
    // menu's texts made, the file-name field's menu) and while a box is shown has a translation
    // in Qt's catalogue for the language or in ours: none is left in English. The keys' names
    // Qt reads its shortcuts with, and its layout direction, are not shown and left out.
    void qtDialogTextsTranslated() {
        QFETCH(QString, language);
        choose(language);
        FileKinds kinds;
        Recorder recorder;
        QCoreApplication::installTranslator(&recorder);
        {
            QFileDialog dialog;
            configureOpenDialog(dialog);
            dialog.selectNameFilter(translated(kOpenDialogAllFilter));
            dialog.setDirectory(kinds.dir.path());
            dialog.show();
            auto* model = dialog.findChild<QFileSystemModel*>();
            QVERIFY(model);
            const QModelIndex folder = model->index(kinds.dir.path());
            QTRY_VERIFY(model->rowCount(folder) >= 2);
            for (int row = 0; row < model->rowCount(folder); ++row)
                for (int column = 0; column < model->columnCount(folder); ++column)
                    (void)model->index(row, column, folder).data();
            for (int column = 0; column < model->columnCount(folder); ++column)
                (void)model->headerData(column, Qt::Horizontal);
            dialog.setViewMode(QFileDialog::Detail);
            dialog.setViewMode(QFileDialog::List);
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                std::unique_ptr<QMenu>(edit->createStandardContextMenu());
            const std::unique_ptr<QMessageBox> boxes[] = {makeErrorBox("x"), makeNoticeBox("x")};
            for (const auto& box : boxes) {
                box->show();
                QCoreApplication::processEvents();
            }
        }
        QCoreApplication::removeTranslator(&recorder);
        QVERIFY2(recorder.asked.size() > 20, qPrintable(QString::number(recorder.asked.size())));
        QStringList untranslated;
        for (const QtText& text : recorder.asked) {
            const auto& [context, source, disambiguation] = text;
            // A shortcut Qt reads from its catalogue ("Alt+Left" of the dialog's Back button)
            // is a key sequence, not shown: where the language names the keys as English does
            // (Hebrew), Qt's catalogue may lack it.
            const bool keySequence =
                source.contains('+') &&
                QKeySequence(source, QKeySequence::PortableText).toString() == source;
            if (context == "QShortcut" || source == "QT_LAYOUT_DIRECTION" || keySequence)
                continue;
            const QString qt = qtCatalogueText(language, text);
            const QString ours = QtDialogTextsTranslator().translate(
                qPrintable(context), qPrintable(source), qPrintable(disambiguation));
            if (qt.isEmpty() && ours.isEmpty())
                untranslated << context + " \"" + source + "\"";
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(", ")));
    }

    void qtDialogTextsShown_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("text"); // in qtDialogTexts()
        for (const QString& language : addEnglish(languages()))
            for (std::size_t i = 0; i < qtDialogTexts().size(); ++i)
                QTest::newRow(qPrintable(language + " " + qtDialogTexts()[i].source))
                    << language << static_cast<int>(i);
    }
    // Each text our catalogue supplies for Qt is translated in every language, and the open
    // dialog's Type column shows it for the kind of file it names: Qt's own word where its
    // catalogue has one, ours where it has none, the English in English.
    void qtDialogTextsShown() {
        QFETCH(QString, language);
        QFETCH(int, text);
        choose(language);
        const QtDialogText& entry = qtDialogTexts()[static_cast<std::size_t>(text)];
        const QString source = entry.source;
        const QString ours = translated(entry.message);
        const QString qt =
            qtCatalogueText(language, {entry.qtContext, source, entry.disambiguation});
        if (language != "en")
            QVERIFY2(ours != source && !ours.isEmpty(), qPrintable(ours));
        const QString expected = language == "en" ? source : qt.isEmpty() ? ours : qt;

        FileKinds kinds;
        const std::map<QString, QString> fileOfKind = {
            {"Folder", kinds.folder},
            {"Drive", "/"},
            {"Shortcut", kinds.brokenLink},
            {"Unknown", kinds.pipe},
        };
        QVERIFY2(fileOfKind.count(source), qPrintable(source));
        QFileDialog dialog;
        configureOpenDialog(dialog);
        dialog.selectNameFilter(translated(kOpenDialogAllFilter));
        dialog.setDirectory(kinds.dir.path());
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QCOMPARE(model->iconProvider()->type(QFileInfo(fileOfKind.at(source))), expected);
        if (source == "Folder") {
            // The folder's row in the detail view itself, under the column headed "Type".
            auto* view = dialog.findChild<QTreeView*>("treeView");
            QVERIFY(view);
            QAbstractItemModel* rows = view->model();
            const QString heading =
                QCoreApplication::translate("QFileSystemModel", "Type", "All other platforms");
            // What the folder's row shows under that heading once the folder is read.
            const auto typeShown = [&] {
                const QModelIndex root = view->rootIndex();
                for (int column = 0; column < rows->columnCount(root); ++column) {
                    if (rows->headerData(column, Qt::Horizontal).toString() != heading)
                        continue;
                    for (int row = 0; row < rows->rowCount(root); ++row)
                        if (rows->index(row, 0, root).data().toString() == "sub")
                            return rows->index(row, column, root).data().toString();
                }
                return QString();
            };
            QTRY_COMPARE(typeShown(), expected);
        }
    }

    void boxesFitTheirTitles_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text"); // English; the box shows its translation
        for (const QString& language : addEnglish(languages())) {
            const auto row = [&](const char* name, bool error, const char* text) {
                QTest::newRow(qPrintable(language + " " + name)) << language << error << text;
            };
            row("nothing to override", false, kNothingToOverrideText);
            row("finished", false, kFinishedText);
            row("out of memory", true, EOutOfMemory::kEnglish);
            row("index out of bounds", true, "");
            row("not an integer", true, "");
        }
    }
    // Every box the window shows, the shortest texts among them, is at least as wide as its
    // title in the title bar's font with room for four of the window manager's buttons.
    void boxesFitTheirTitles() {
        QFETCH(QString, language);
        QFETCH(bool, error);
        QFETCH(QString, text);
        choose(language);
        std::string shown = text.isEmpty() ? std::string() : messages::tr(qPrintable(text));
        if (QString(QTest::currentDataTag()).endsWith("index out of bounds"))
            shown = EStringListError::indexOutOfBounds(3).message();
        if (QString(QTest::currentDataTag()).endsWith("not an integer"))
            shown = EConvertError::notAnInteger("x").message();
        shown = error ? errorBoxText(shown) : shown;
        const auto box = error ? makeErrorBox(shown) : makeNoticeBox(shown);
        box->show();
        QCoreApplication::processEvents();
        const QFontMetrics title(titleBarFont());
        const int needed = title.horizontalAdvance(box->windowTitle()) + 4 * title.height();
        QVERIFY2(titleBarWidth(box->windowTitle()) >= needed,
                 qPrintable(QString::number(titleBarWidth(box->windowTitle()))));
        QVERIFY2(box->width() >= titleBarWidth(box->windowTitle()),
                 qPrintable(QString("\"%1\": %2 pixels wide, its title needs %3")
                                .arg(box->text())
                                .arg(box->width())
                                .arg(titleBarWidth(box->windowTitle()))));
    }

    void chosenFromTheEnvironment_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("language"); // "" for English
        QTest::newRow("nothing set") << QStringList{} << "";
        QTest::newRow("C") << QStringList{"LANG=C"} << "";
        QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << "";
        QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << "";
        QTest::newRow("en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << "";
        QTest::newRow("en_GB.UTF-8 under LC_ALL") << QStringList{"LC_ALL=en_GB.UTF-8"} << "";
        QTest::newRow("a language without catalogue") << QStringList{"LANG=sw_KE.UTF-8"} << "";
        QTest::newRow("LANGUAGE under C is ignored, as gettext does")
            << QStringList{"LANGUAGE=de", "LANG=C"} << "";
        QTest::newRow("LC_ALL=C over LANG") << QStringList{"LC_ALL=C", "LANG=de_DE.UTF-8"} << "";
        QTest::newRow("LANG") << QStringList{"LANG=de_DE.UTF-8"} << "de";
        QTest::newRow("LANG of a region") << QStringList{"LANG=de_AT.UTF-8"} << "de";
        QTest::newRow("LANG in Latin-1") << QStringList{"LANG=de_DE.ISO-8859-1"} << "de";
        QTest::newRow("LANG in KOI8-R") << QStringList{"LANG=ru_RU.KOI8-R"} << "ru";
        QTest::newRow("LANG of a language with a region's catalogue")
            << QStringList{"LANG=pt_BR.UTF-8"} << "pt_BR";
        QTest::newRow("LANG of Traditional Chinese") << QStringList{"LANG=zh_TW.UTF-8"} << "zh_TW";
        QTest::newRow("LANG of Simplified Chinese in GB18030")
            << QStringList{"LANG=zh_CN.GB18030"} << "zh_CN";
        QTest::newRow("LANG in EUC-JP") << QStringList{"LANG=ja_JP.EUC-JP"} << "ja";
        QTest::newRow("LANGUAGE of a region without catalogue, then Traditional Chinese")
            << QStringList{"LANGUAGE=zh_HK:zh_TW", "LANG=zh_HK.UTF-8"} << "zh_TW";
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LC_MESSAGES=ru_RU.UTF-8", "LANG=de_DE.UTF-8"} << "ru";
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << QStringList{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << "de";
        QTest::newRow("LANGUAGE over LANG")
            << QStringList{"LANGUAGE=ru", "LANG=de_DE.UTF-8"} << "ru";
        QTest::newRow("LANGUAGE, the first with a catalogue")
            << QStringList{"LANGUAGE=sw:ru:de", "LANG=de_DE.UTF-8"} << "ru";
        QTest::newRow("LANGUAGE over C.UTF-8")
            << QStringList{"LANGUAGE=de", "LANG=C.UTF-8"} << "de";
        QTest::newRow("a LANG that climbs out of the catalogue folder")
            << QStringList{"LANG=../../../../tmp/x"} << "";
        QTest::newRow("LANGUAGE of names that climb out, then one with a catalogue")
            << QStringList{"LANGUAGE=../../../../tmp/x:..:ru", "LANG=de_DE.UTF-8"} << "ru";
        QTest::newRow("LANGUAGE of no catalogue over a catalogued LANG")
            << QStringList{"LANGUAGE=en", "LANG=de_DE.UTF-8"} << "";
    }
    // Whether or not the locale is installed on the machine, as the program chooses at start.
    void chosenFromTheEnvironment() {
        QFETCH(QStringList, settings);
        QFETCH(QString, language);
        if (!language.isEmpty() && !languages().contains(language))
            QSKIP("no catalogue for the language yet");
        for (const char* variable : kLocaleVariables)
            unsetenv(variable);
        for (const QString& setting : settings) {
            const auto parts = setting.split('=');
            setenv(qPrintable(parts[0]), qPrintable(parts[1]), 1);
        }
        useUserLanguage();
        const QString chosen = QString::fromStdString(messages::currentLanguage());
        MainWindow window;
        const QImage shown = window.grab().toImage();
        for (const char* variable : kLocaleVariables)
            unsetenv(variable);
        std::setlocale(LC_ALL, "C");
        QCOMPARE(chosen, language);
        if (language.isEmpty()) {
            QVERIFY(shown == english_);
            QCOMPARE(window.components().Next->text(), QString("Next"));
        } else {
            QVERIFY(shown != english_);
        }
    }
};

QTEST_MAIN(LanguagesTest)
#include "test_languages.moc"
