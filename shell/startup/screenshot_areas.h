// The areas of the window that the user guide names, drawn onto a screenshot as numbered
// markers so that the picture and the list under it say the same thing.
#pragma once

#include <QString>

#include <vector>

class QPixmap;
class QWidget;

namespace marbelin {

struct Components;

struct WindowArea {
    int number;
    QString name;
    const QWidget* control;
    const QWidget* coveredBy = nullptr; // a control drawn over the area's right end
};

// The areas in the order the guide lists them.
std::vector<WindowArea> windowAreas(const Components& c);

// Outlines each area on picture (a grab of window) and marks it with its number.
void drawAreaMarkers(QPixmap& picture, const QWidget& window, const std::vector<WindowArea>& areas);

} // namespace marbelin
