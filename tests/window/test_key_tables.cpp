// The README's key table and the manual's KEYS section say what the form's rows say: for each
// button with keys, its laptop keys (and no others), where they work, and its keypad digit. A
// row's key changed without the documents, or a document's without the row, fails here.
#include "window/form.h"
#include "window/form_keys.h"

#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <string_view>
#include <variant>

using namespace marbelin;

namespace {

QString readSource(const char* path) {
    QFile file(QString(MARBELIN_SOURCE_DIR) + "/" + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll());
}

// A row's caption in English, without the catalogue's context.
QString captionOf(const ControlForm& row) {
    const QString text = row.text;
    return text.mid(text.indexOf(QChar(4)) + 1);
}

QStringList laptopKeysOf(const ControlForm& row) {
    QStringList keys;
    for (QKeyCombination key : row.keys.laptop)
        if (key.key() != Qt::Key_unknown)
            keys << keyName(key);
    return keys;
}

QString keypadOf(const ControlForm& row) {
    return row.keys.keypad == Qt::Key_unknown ? QString() : keyName(row.keys.keypad);
}

// The keys a text names: "Ctrl+Shift+L", "Return", "Enter", a modifier and a letter.
QStringList keysNamedIn(const QString& text) {
    static const QRegularExpression key(
        "(?<![\\w+])(?:(?:Ctrl|Shift|Alt)\\+)*(?:Return|Enter|(?<=\\+)[A-Z])(?![\\w+])");
    QStringList keys;
    for (const QRegularExpressionMatch& m : key.globalMatch(text))
        keys << m.captured();
    return keys;
}

// The keys a document may name for a row: its own, and keypad Enter beside a plain Return in an
// edit box, since the box's Return takes both.
QStringList allowedKeys(const ControlForm& row) {
    QStringList keys = laptopKeysOf(row);
    if (row.keys.in && keys.contains(keyName(Qt::Key_Return)))
        keys << keyName(Qt::Key_Enter);
    return keys;
}

// What a document says where the keys work, for each edit box.
struct Places {
    const char* answerBox;
    const char* numberBox;
};

void checkKeys(const ControlForm& row, const QString& text, Places places) {
    const QString where = QString("%1: \"%2\"").arg(captionOf(row), text);
    for (const QString& key : laptopKeysOf(row))
        QVERIFY2(keysNamedIn(text).contains(key), qPrintable(where + " does not name " + key));
    for (const QString& key : keysNamedIn(text))
        QVERIFY2(allowedKeys(row).contains(key), qPrintable(where + " names " + key));
    if (row.keys.in) {
        const bool answerBox = std::string_view(row.keys.in) == "Ans";
        const char* place = answerBox ? places.answerBox : places.numberBox;
        QVERIFY2(text.contains(place), qPrintable(where + " does not say " + place));
    } else {
        QVERIFY2(!text.contains(places.answerBox) && !text.contains(places.numberBox),
                 qPrintable(where + " names a box"));
    }
}

// The rows whose keys the documents list: every button with laptop keys.
QList<const ControlForm*> rowsWithKeys() {
    QList<const ControlForm*> rows;
    for (const ControlForm& row : windowForm())
        if (row.onClick && !laptopKeysOf(row).isEmpty())
            rows << &row;
    return rows;
}

void addRows() {
    QTest::addColumn<QString>("control");
    for (const ControlForm* row : rowsWithKeys())
        QTest::newRow(row->name) << QString(row->name);
}

// The README's table under "## Keys": its rows, split into cells.
QList<QStringList> readmeTable() {
    const QString readme = readSource("README.md");
    const qsizetype start = readme.indexOf("\n## Keys\n");
    const qsizetype end = readme.indexOf("\n## ", start + 1);
    QList<QStringList> rows;
    for (const QString& line : readme.mid(start, end - start).split('\n'))
        if (line.startsWith("| ")) {
            QStringList cells = line.split('|');
            cells = cells.mid(1, cells.size() - 2);
            for (QString& cell : cells)
                cell = cell.trimmed();
            rows << cells;
        }
    return rows;
}

// The manual's KEYS section: for each .TP entry, the names it gives in bold after its key line
// (the buttons), and its key line as read.
struct ManEntry {
    QStringList buttons;
    QString keys;
};

// A line of the manual as read: its macro gone, its quoted words unquoted, its pieces joined.
QString manText(const QString& line) {
    static const QRegularExpression piece("\"([^\"]*)\"|(\\S+)");
    QString text;
    const QString rest = line.startsWith('.') ? line.section(' ', 1) : line;
    for (const QRegularExpressionMatch& m : piece.globalMatch(rest))
        text += m.captured(1).isNull() ? m.captured(2) : m.captured(1);
    return text;
}

QString manFirstArgument(const QString& line) {
    static const QRegularExpression first("^\\.BR? (?:\"([^\"]*)\"|(\\S+))");
    const QRegularExpressionMatch m = first.match(line);
    return m.captured(1).isNull() ? m.captured(2) : m.captured(1);
}

QList<ManEntry> manKeys() {
    const QString man = readSource("dist/man/marbelin.1");
    const qsizetype start = man.indexOf("\n.SH KEYS\n");
    const qsizetype end = man.indexOf("\n.SH ", start + 1);
    QList<ManEntry> entries;
    bool inEntry = false;
    bool keyLine = false;
    for (const QString& line : man.mid(start, end - start).split('\n')) {
        if (line == ".TP") {
            entries << ManEntry{};
            inEntry = keyLine = true;
        } else if (line.startsWith(".PP") || line.startsWith(".SH")) {
            inEntry = false;
        } else if (inEntry && keyLine) {
            entries.back().keys = manText(line);
            keyLine = false;
        } else if (inEntry && (line.startsWith(".B ") || line.startsWith(".BR "))) {
            entries.back().buttons << manFirstArgument(line);
        }
    }
    return entries;
}

} // namespace

class KeyTablesTest : public QObject {
    Q_OBJECT

  private slots:
    // The README: the row whose first cell names the button ("Open Quiz File, then Start" names
    // two) lists its laptop keys, where they work, and its keypad digit.
    void readme_data() { addRows(); }
    void readme() {
        QFETCH(QString, control);
        const ControlForm& row = *formOf(control.toStdString());
        const QList<QStringList> table = readmeTable();
        QVERIFY(table.size() > 2);
        QCOMPARE(table[0].value(2), QString("Laptop key"));
        QCOMPARE(table[0].value(3), QString("Keypad (Num Lock on)"));
        int found = 0;
        for (const QStringList& cells : table) {
            if (cells.size() != 4 || !cells[0].split(", then ").contains(captionOf(row)))
                continue;
            ++found;
            checkKeys(row, cells[2], {"in the answer box", "in the number box"});
            QCOMPARE(cells[3], keypadOf(row));
        }
        QCOMPARE(found, 1);
    }

    // The manual: the entry that names the button lists its laptop keys and where they work.
    void manual_data() { addRows(); }
    void manual() {
        QFETCH(QString, control);
        const ControlForm& row = *formOf(control.toStdString());
        int found = 0;
        for (const ManEntry& entry : manKeys()) {
            if (!entry.buttons.contains(captionOf(row)))
                continue;
            ++found;
            checkKeys(row, entry.keys, {"in the answer box", "in the box beside"});
        }
        QCOMPARE(found, 1);
    }

    // Every entry of the manual's KEYS section is some button's.
    void manualHasNoOtherEntry() {
        for (const ManEntry& entry : manKeys()) {
            bool known = false;
            for (const ControlForm* row : rowsWithKeys())
                known = known || entry.buttons.contains(captionOf(*row));
            QVERIFY2(known, qPrintable(entry.keys));
        }
        QVERIFY(manKeys().size() >= 9);
    }

    // Every name a row gives for keys is a row with such keys: the box its keys work in is an
    // edit box of the form, and the rows whose keys a description names have them.
    void namesOnTheRowsAreRows() {
        for (const ControlForm& row : windowForm()) {
            if (row.keys.in) {
                const ControlForm* box = formOf(row.keys.in);
                QVERIFY2(box && std::holds_alternative<Edit * Components::*>(box->slot),
                         row.keys.in);
            }
            for (const char* const* name = row.describedKeys; name && *name; ++name)
                QVERIFY2(formOf(*name) && !laptopKeysOf(*formOf(*name)).isEmpty(), *name);
            for (const char* const* name = row.describedKeypad; name && *name; ++name)
                QVERIFY2(formOf(*name) && !keypadOf(*formOf(*name)).isEmpty(), *name);
        }
    }

    // The manual's keypad sentence: "keys 1, 2 and 3 of the numeric keypad stand for" the
    // buttons whose rows carry those digits, in that order.
    void manualKeypad() {
        const QString man = readSource("dist/man/marbelin.1");
        static const QRegularExpression sentence(
            "keys (\\S+), (\\S+) and (\\S+) of the numeric keypad stand for\\n"
            "\\.BR? (.*)\\n\\.BR? (.*)\\nand\\n\\.BR? (.*)\\n");
        const QRegularExpressionMatch m = sentence.match(man);
        QVERIFY(m.hasMatch());
        QStringList expected;
        QList<std::pair<QString, QString>> keypad;
        for (const ControlForm& row : windowForm())
            if (!keypadOf(row).isEmpty())
                keypad << std::pair{keypadOf(row), captionOf(row)};
        std::sort(keypad.begin(), keypad.end());
        QCOMPARE(keypad.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m.captured(1 + i), keypad[i].first);
            QCOMPARE(manFirstArgument(".B " + m.captured(4 + i)), keypad[i].second);
        }
    }
};

QTEST_MAIN(KeyTablesTest)
#include "test_key_tables.moc"
