// The web engine of the module must be prepared before the application
// object exists, as the program does it, without linking the engine.
#include "platform/web_pane_module.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace korvane;

int main(int argc, char** argv)
{
    prepareWebPaneApplication();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
