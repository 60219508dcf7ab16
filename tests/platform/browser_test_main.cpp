// The web engine must be prepared before the application object exists.
#include "platform/webengine_browser_pane.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace korvane;

int main(int argc, char** argv)
{
    WebEngineBrowserPane::prepareApplication();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
