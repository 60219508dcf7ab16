// The empty window with what makes a Qt program load its fonts: a bar of seven
// push buttons and a line of text. Shows what text costs before the first paint.
#include <QApplication>
#include "first_paint.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1024, 768);
    auto* bar = new QWidget(&w);
    bar->setGeometry(0, 688, 1024, 80);
    auto* row = new QHBoxLayout(bar);
    for (int i = 1; i <= 7; ++i)
        row->addWidget(new QPushButton(QStringLiteral("Bouton %1").arg(i), bar));
    auto* line = new QLabel(QStringLiteral("Une ligne de texte sur la table"), &w);
    line->move(10, 10);
    ExitOnFirstPaint quit;
    w.installEventFilter(&quit);
    w.show();
    return app.exec();
}
