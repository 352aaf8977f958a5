#pragma once
// What the window's own accessible interfaces share: which widgets are the main window's, the
// label relations recorded on widgets, the gate on assistive technology's actions, and where a
// character, word, sentence or line lies in a text. Owns nothing.
#include "keys/input_gate.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace marbelin {

// The properties on which setAccessibleLabel records the two ends of a label relation.
inline constexpr const char* kLabelledByProperty = "marbelinLabelledBy";
inline constexpr const char* kLabelForProperty = "marbelinLabelFor";

bool inMainWindow(const QWidget* widget);

// relations, with the label relations recorded on widget that match added.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
withRecordedRelations(QWidget* widget, QAccessible::Relation match,
                      QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations);

// Assistive technology's "SetFocus" (AT-SPI's GrabFocus) reaches any control, hidden or
// blocked ones included; here it does nothing for a control that could not take input.
template <typename Base> class GatedAccessible : public Base {
  public:
    using Base::Base;
    void doAction(const QString& action) override {
        if (!takesInput(this->widget()))
            return;
        Base::doAction(action);
    }
};

// Where a piece of text lies: [start, end).
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The text of s, with its start and end written out.
QString cut(const QString& text, Span s, int* start, int* end);

// The character, word, sentence or line around offset (0 <= offset <= size). The end
// belongs to what comes before it, except for a character; each step of the boundary
// finder moves, so the walk ends.
Span span(const QString& text, qsizetype offset, QAccessible::TextBoundaryType type,
          bool multiLine = false);

} // namespace marbelin
