#pragma once
// What every process that shows the window sets up once on its QApplication: Qt's settings
// kept in memory (nothing is written), the application title, the widget style, the substitutes
// for the two font names the window asks for (fonts.h), the application icon, and the
// accessible interfaces of its widgets. Owns nothing; the window itself is built by MainWindow.

class QApplication;

namespace marbelin {

void setupApplication(QApplication& app);

} // namespace marbelin
