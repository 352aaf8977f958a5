// A bare Qt window: the floor for the program's start-up. An empty widget of the program's
// client size, shown; it reports its first paint and quits (first_paint.h). With "--text" it
// shows one line of text as well, which is what the first text of any window costs.
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    marbelin::bench::FirstPaintProbe probe;
    app.installEventFilter(&probe);
    QWidget window;
    window.resize(620, 480);
    if (text)
        (new QLabel("Open Quiz File", &window))->move(256, 80);
    window.show();
    return QApplication::exec();
}
