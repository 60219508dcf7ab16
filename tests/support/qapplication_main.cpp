// The main of the test programs whose code needs a QApplication (widgets,
// pictures, screens): gtest's own main cannot make one.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
