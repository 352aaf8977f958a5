#pragma once
// What the window's text objects share as assistive technology reads them: the text and
// editable-text interfaces, the text read as one run without attributes, characters, words,
// sentences and lines found around any offset, the selection calls, the value and the state.
// Every offset a client sends is clamped to the text (-1 is its end, -2 the caret); an offset
// outside the text has no place. Each control adds where its characters lie, how its selection
// is kept and which changes it takes. Owns nothing.
#include "accessibility/accessible_support.h"

#include <QAccessibleWidget>

namespace marbelin {

class TextAccessible : public GatedAccessible<QAccessibleWidget>,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
  public:
    // multiLine: the text has lines of its own, each ended by a line break.
    TextAccessible(QWidget* widget, bool multiLine);

    void* interface_cast(QAccessible::InterfaceType type) override;
    // The value is the shown text; a description left empty falls back to the hint.
    QString text(QAccessible::Text t) const override;
    // A new value is a change of the whole text, which replaceText takes or refuses.
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    // One look for all of the text: one run, without attributes.
    QString attributes(int offset, int* start, int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override;
    // The caret after the last character belongs to the last word, sentence and line.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override;
    // An offset outside the text has no place (an empty rectangle, as AT-SPI answers an
    // invalid offset), told before anything is measured.
    QRect characterRect(int offset) const final;
    // -1 for a point outside the text area.
    int offsetAtPoint(const QPoint& point) const final;

  protected:
    // The text as the user sees it; a shallow copy of what the control holds.
    virtual QString shown() const = 0;
    // The selected part of the text; empty when nothing is selected.
    virtual Span selected() const = 0;
    // Selects from anchor to position (both in the text), the caret at position.
    virtual void select(int anchor, int position) = 0;
    virtual void deselect() = 0;
    virtual bool readOnly() const = 0;
    // What the control shows while it is empty.
    virtual QString hint() const { return {}; }
    // The widget whose coordinates placeOf and offsetAt use.
    virtual QWidget* textArea() const = 0;
    // Where the character at offset (within the text) lies in textArea().
    virtual QRect placeOf(int offset) const = 0;
    // The offset nearest to local, a point within textArea().
    virtual int offsetAt(const QPoint& local) const = 0;

    // Any offset as a place in the text: -1 is its end, -2 the caret, others are clamped.
    int clamp(int offset) const;

  private:
    bool multiLine_;
};

} // namespace marbelin
