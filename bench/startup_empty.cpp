// Reference for the start-up budget: an empty Qt window program built the same way,
// which stops at its first paint.
#include <QApplication>
#include "first_paint.h"
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1024, 768);
    ExitOnFirstPaint quit;
    w.installEventFilter(&quit);
    w.show();
    return app.exec();
}
