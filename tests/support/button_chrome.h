#pragma once
// What a push button draws around its caption, as its style measures it: the tests that a
// caption fits its button, in every language and at every scale, add the caption's own width.
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace marbelin::test {

struct ButtonChrome {
    int width = 0; // the style's button margin and the frame on either side
    int frame = 0; // the frame on one side, also above and below the caption
};

inline ButtonChrome buttonChrome(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle* style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    return {margin + 2 * frame, frame};
}

} // namespace marbelin::test
