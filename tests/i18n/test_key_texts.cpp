// The keys a screen reader hears with each control: in English exactly as the program has always
// said them, and in every language each key as Qt's own catalogue names it there (QKeySequence's
// native text), never as a translator wrote it out by hand, nor left in English where Qt's name
// is another.
#include "startup/app_setup.h"
#include "startup/language.h"
#include "window/form.h"
#include "window/form_keys.h"
#include "window/main_window.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QtTest>

#include <string>

using namespace marbelin;

namespace {

QStringList languages() {
    return QString(MARBELIN_LANGUAGES).split(',', Qt::SkipEmptyParts);
}

void choose(const QString& language) {
    useLanguage(language == "en" ? std::string() : language.toStdString());
}

// Every key a row names in its description: its own laptop keys and keypad digit.
QList<QKeyCombination> keysOf(const ControlForm& row) {
    QList<QKeyCombination> keys;
    for (QKeyCombination key : row.keys.laptop)
        if (key.key() != Qt::Key_unknown)
            keys << key;
    return keys;
}

// Whether text holds name as a key of its own: "Return" is not in "Ctrl+Return".
bool namesKey(const QString& text, const QString& name) {
    const QString pattern = "(?<![\\w+])" + QRegularExpression::escape(name) + "(?![\\w+])";
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

class KeyTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }
    void cleanup() { useLanguage({}); }

    // The English descriptions, word for word.
    void english_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        const char* const rows[][2] = {
            {"Button2", "Ctrl+R, or keypad 3"},
            {"Next", "Ctrl+N"},
            {"Override", "Ctrl+Return or Ctrl+Enter in the answer box, or keypad 2"},
            {"Answer", "Return in the answer box, or keypad 1"},
            {"Wrong", "Ctrl+L"},
            {"DoWrong", "Ctrl+Shift+L"},
            {"Continue", "Ctrl+Shift+N"},
            {"Button1", "Return in the number box"},
            {"Start", "Ctrl+O"},
            {"Button3", "Ctrl+O"},
            {"Ans", "Type the answer here, then press Return. Ctrl+Return overrides, Ctrl+N goes "
                    "to the next question, Ctrl+R to a random one. Ctrl+L lists the wrong "
                    "answers, Ctrl+Shift+L asks the first of them again, Ctrl+Shift+N goes on to "
                    "the first question not yet answered"},
            {"Group", "Answer, Override and Next Rand are also keypad 1, 2 and 3 with Num Lock on"},
            {"Skip", "Skip To shows the question with this number; Return here presses it"},
            {"Score", "Answers counted correct, over questions attempted"},
        };
        for (const auto& [control, description] : rows)
            QTest::newRow(control) << QString(control) << QString(description);
    }
    void english() {
        QFETCH(QString, control);
        QFETCH(QString, description);
        MainWindow window;
        QCOMPARE(window.findChild<QWidget*>(control)->accessibleDescription(), description);
    }

    // A few whole descriptions where Qt's name for a key is not the English one: German Strg
    // and Umschalt, French Retour and Entrée, Spanish Control, Retorno and Intro, Italian Invio
    // for both Return and Enter (named once).
    void qtNamesInPlace_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        const char* const rows[][3] = {
            {"de", "Button2", "Strg+R oder Zahlenblock 3"},
            {"de", "DoWrong", "Strg+Umschalt+L"},
            {"fr", "Override",
             "Ctrl+Retour ou Ctrl+Entrée dans la zone de réponse, ou 2 du pavé numérique"},
            {"fr", "Answer", "Retour dans la zone de réponse, ou 1 du pavé numérique"},
            {"es", "Override",
             "Control+Retorno o Control+Intro en el campo de respuesta, o 2 del teclado numérico"},
            {"es", "Button1", "Retorno en el campo del número"},
            {"it", "Override",
             "Ctrl+Invio nella casella della risposta, o 2 del tastierino numerico"},
            {"it", "Skip",
             "Vai a mostra la domanda con questo numero; Invio qui preme il pulsante"},
        };
        for (const auto& [language, control, description] : rows)
            QTest::addRow("%s %s", language, control)
                << QString(language) << QString(control) << QString::fromUtf8(description);
    }
    void qtNamesInPlace() {
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(QString, description);
        choose(language);
        MainWindow window;
        QCOMPARE(window.findChild<QWidget*>(control)->accessibleDescription(), description);
    }

    // In every language, every control with keys of its own: its description names each key as
    // Qt names it in that language, and no key by its English name where Qt's is another; and
    // no description of the window names a key in English where Qt does not.
    void everyKeyAsQtNamesIt_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString("en");
        for (const QString& language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyKeyAsQtNamesIt() {
        QFETCH(QString, language);
        choose(language);
        MainWindow window;
        QStringList english; // the keys' English names that this language names otherwise
        for (const ControlForm& row : windowForm())
            for (QKeyCombination key : keysOf(row)) {
                const QString name = keyName(key);
                const QString portable = QKeySequence(key).toString(QKeySequence::PortableText);
                if (name != portable)
                    english << portable;
            }
        for (const ControlForm& row : windowForm()) {
            const QString description =
                controlOf(window.components(), row)->accessibleDescription();
            for (QKeyCombination key : keysOf(row))
                QVERIFY2(namesKey(description, keyName(key)),
                         qPrintable(QString("%1: \"%2\" does not name %3")
                                        .arg(row.name, description, keyName(key))));
            if (row.keys.keypad != Qt::Key_unknown)
                QVERIFY2(namesKey(description, keyName(row.keys.keypad)), row.name);
            for (const QString& name : english)
                QVERIFY2(!namesKey(description, name),
                         qPrintable(QString("%1: \"%2\" names %3 in English")
                                        .arg(row.name, description, name)));
        }
    }
};

QTEST_MAIN(KeyTextsTest)
#include "test_key_texts.moc"
