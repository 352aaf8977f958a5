// The accessible text interfaces of the window's text objects with random texts, offsets,
// boundaries and calls: every call returns, and what it returns lies inside the text. Qt runs
// on the offscreen platform; one set of widgets serves every input.
#include "accessibility/accessible_interfaces.h"
#include "controls/names.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The window comes first because the child pointers' initialisers pass its address as parent, and
// members are built in declaration order. The parent owns the three children.
struct Widgets {
    QWidget window;
    QLineEdit* typed = new QLineEdit(&window);
    QLineEdit* shown = new QLineEdit(&window);
    QPlainTextEdit* area = new QPlainTextEdit(&window);
    Widgets() {
        window.setObjectName(marbelin::kMainWindowName);
        typed->setMaxLength(4096);
        shown->setReadOnly(true);
        area->setReadOnly(true);
        window.show();
    }
};

// Set once, before the first input, and never freed. Each input overwrites the text of the widget
// it picks, while the other two keep what earlier inputs left.
Widgets* widgets = nullptr;

// Aborts by itself instead of using assert, so the checks still run in builds with NDEBUG.
void check(bool ok) {
    if (!ok)
        std::abort();
}

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must come before the QApplication is built, since Qt picks its platform plugin then. The 1
    // replaces a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    marbelin::installAccessibleFactory();
    widgets = new Widgets;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t which = data[0] % 3;
    // The text runs up to the first zero byte after the selector; calls follow it.
    const std::uint8_t* end = static_cast<const std::uint8_t*>(std::memchr(data + 1, 0, size - 1));
    // Bytes 00 41 42 00 give end - data = 3, so the text is 2 bytes long and the calls start at
    // index 4. With no zero byte the text takes all the rest, and the loop below does not run.
    const std::size_t textSize = end ? static_cast<std::size_t>(end - data - 1) : size - 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(textSize));
    QWidget* target = nullptr;
    if (which == 0) {
        widgets->typed->setText(text);
        target = widgets->typed;
    } else if (which == 1) {
        widgets->shown->setText(text);
        target = widgets->shown;
    } else {
        widgets->area->setPlainText(text);
        target = widgets->area;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
    QAccessibleTextInterface* t = iface->textInterface();
    QAccessibleEditableTextInterface* e = iface->editableTextInterface();
    check(t && e);
    std::size_t at = 1 + textSize + 1;
    // A call takes six bytes: operation, four of offset, boundary. A shorter tail is ignored.
    while (at + 6 <= size) {
        const std::uint8_t op = data[at];
        std::int32_t offset;
        // Copied because the bytes may not be aligned for an int. Any 32-bit value can come out,
        // negative ones included.
        std::memcpy(&offset, data + at + 1, 4);
        const QAccessible::TextBoundaryType type = kBoundaries[data[at + 5] % 6];
        at += 6;
        // Taken again for each call, since earlier edits may have changed the length.
        const int len = t->characterCount();
        // Impossible positions, so a call that leaves them unset fails the range check.
        int start = -9, stop = -9;
        switch (op % 12) {
        case 0:
        case 1:
        case 2: {
            // 12 is a multiple of 3, so op % 3 agrees with the case: 13 lands in case 1 and gives
            // 1.
            QString got = op % 3 == 0   ? t->textAtOffset(offset, type, &start, &stop)
                          : op % 3 == 1 ? t->textBeforeOffset(offset, type, &start, &stop)
                                        : t->textAfterOffset(offset, type, &start, &stop);
            check(0 <= start && start <= stop && stop <= len);
            check(got == t->text(start, stop));
            break;
        }
        case 3:
            check(t->text(offset, type).size() <= len);
            break;
        case 4:
            t->characterRect(offset);
            break;
        case 5:
            // ~offset is -offset - 1, so 5 pairs with -6: exactly one end is negative, and nothing
            // overflows.
            t->setSelection(0, offset, ~offset);
            break;
        case 6:
            t->setCursorPosition(offset);
            check(t->cursorPosition() >= 0 && t->cursorPosition() <= len);
            break;
        case 7:
            t->attributes(offset, &start, &stop);
            break;
        case 8:
            e->insertText(offset, text.left(64));
            break;
        case 9:
            e->deleteText(offset, offset / 2);
            break;
        case 10:
            e->replaceText(offset, ~offset, text);
            break;
        default:
            t->scrollToSubstring(offset, len);
            break;
        }
        // Holds the field to its maximum length after every call, whichever widget was the target.
        check(widgets->typed->text().size() <= 4096);
    }
    return 0;
}
