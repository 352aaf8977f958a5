#include "startup/screenshot_areas.h"

#include "controls/widgets.h"
#include "window/main_window.h"

#include <QFont>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>

namespace marbelin {

namespace {

constexpr int kRadius = 11;
const QColor kMarkerFill(255, 214, 0); // yellow over the blue window, as the score is
const QColor kMarkerInk(Qt::black);

QRect rectIn(const QWidget& window, const QWidget* control) {
    return {control->mapTo(&window, QPoint(0, 0)), control->size()};
}

// The part of an area the user sees.
QRect shownRect(const WindowArea& area, const QWidget& window) {
    QRect rect = rectIn(window, area.control);
    if (area.coveredBy)
        rect.setRight(rectIn(window, area.coveredBy).left() - 1);
    return rect;
}

// The marker sits inside the area's right end: at mid-height on a one-line box, in the
// bottom corner of a larger one, where the texts of the window leave room.
QPoint markerCentre(const QRect& rect) {
    const int x = rect.right() - kRadius - 5;
    const int y = rect.height() < 4 * kRadius ? rect.center().y() : rect.bottom() - kRadius - 5;
    return {x, y};
}

} // namespace

std::vector<WindowArea> windowAreas(const Components& c) {
    // The question number lies over the end of the score box.
    // clang-format off
    return {
        {1, "Score", c.Score, c.QNum},
        {2, "Question number", c.QNum},
        {3, "Button bar", c.Group},
        {4, "Wrong-answers list", c.ListWrong},
        {5, "Stored answer", c.answerFrame},
        {6, "Question area", c.Question},
        {7, "Answer box", c.Ans},
    };
    // clang-format on
}

void drawAreaMarkers(QPixmap& picture, const QWidget& window,
                     const std::vector<WindowArea>& areas) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<QRect> rects;
    for (const WindowArea& area : areas)
        rects.push_back(shownRect(area, window));

    // The outlines first, so that no outline crosses a marker.
    for (const QRect& rect : rects) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kMarkerInk, 4));
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
        painter.setPen(QPen(kMarkerFill, 2));
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const QPoint centre = markerCentre(rects[i]);
        painter.setPen(QPen(kMarkerInk, 2));
        painter.setBrush(kMarkerFill);
        painter.drawEllipse(centre, kRadius, kRadius);
        const QRect box(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);
        painter.drawText(box, Qt::AlignCenter, QString::number(areas[i].number));
    }
}

} // namespace marbelin
