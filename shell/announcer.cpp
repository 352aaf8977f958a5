#include "announcer.h"

#include "drill.h"
#include "main_window.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>

namespace marbelin {

namespace {

// A list of wrong answers may run to many thousand rows; no one listens to them all.
constexpr int kRowsSpoken = 10;

// At most limit UTF-16 units of text (limit > 0): the text, or its start, never ending inside
// a surrogate pair, and an ellipsis.
QString spokenPart(const QString& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    qsizetype end = limit - 1;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

// The start of the question area: enough of its lines to fill an announcement, without copying
// the rest of a question of thousands of lines.
QString questionAreaHead(const QPlainTextEdit* area) {
    QString head;
    for (QTextBlock block = area->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != area->document()->firstBlock())
            head += '\n';
        head += block.text();
        if (head.size() > kSpokenUnits)
            break;
    }
    return head;
}

} // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setObjectName("Announcement");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::announce(const QString& text) {
    hide();
    text_ = text;
    // Clients keep names they have read; tell them this one changed before it is shown.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    show();
    lower();
}

QString questionAreaAnnouncement(const QString& questionNumber, const QString& questionArea,
                                 const QString& storedAnswer) {
    if (questionArea == QLatin1String(kCorrectText) ||
        questionArea == QLatin1String(kIncorrectText))
        return spokenPart(questionArea +
                              " Stored answer: " + spokenPart(storedAnswer, kSpokenUnits),
                          kSpokenUnits);
    if (questionArea == QLatin1String(kFinishedText))
        return questionArea;
    QStringList lines = spokenPart(questionArea, kSpokenUnits).split('\n');
    lines.removeAll(QString());
    if (lines.isEmpty())
        return questionNumber + ": no question text.";
    return spokenPart(questionNumber + ": " + lines.join(' '), kSpokenUnits);
}

QString wrongAnswersAnnouncement(int count, const QStringList& firstRows) {
    if (count == 0)
        return "Wrong answers: none.";
    QString text = QString("Wrong answers: %1.").arg(count);
    for (const QString& row : firstRows) {
        text += ' ' + spokenPart(row, kSpokenUnits) + '.';
        if (text.size() > kSpokenUnits)
            break;
    }
    if (count > firstRows.size())
        text += QString(" And %1 more.").arg(count - firstRows.size());
    return spokenPart(text, kSpokenUnits);
}

void installAnnouncer(const Components& c) {
    // On the window, beside the scroll area, not among the controls on its client area.
    auto* announcement = new Announcement(c.scroll->parentWidget());
    // The question area is filled once per operation, after the operation (the window's
    // dispatch), so each change is one verdict, one question or the end message.
    QObject::connect(c.Question, &QPlainTextEdit::textChanged, c.canvas->window(),
                     [c, announcement] {
                         // Nothing to do while no assistive technology is listening.
                         if (!QAccessible::isActive())
                             return;
                         announcement->announce(questionAreaAnnouncement(
                             c.QNum->text(), questionAreaHead(c.Question), c.AnsBox->text()));
                     });
    // Runs after the window's own handler, which was connected first.
    QObject::connect(c.Wrong, &QPushButton::clicked, c.canvas->window(), [c, announcement] {
        if (!QAccessible::isActive())
            return;
        QAbstractItemModel* model = c.ListWrong->model();
        const int count = model ? model->rowCount() : 0;
        QStringList firstRows;
        for (int row = 0; row < count && row < kRowsSpoken; ++row)
            firstRows.append(model->index(row, 0).data().toString());
        announcement->announce(wrongAnswersAnnouncement(count, firstRows));
    });
}

} // namespace marbelin
